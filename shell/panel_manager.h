// The panel manager of the current scene: opens panels from their templates, re-shows and hides them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/engine_local.h"
#include "engine/core/error.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "shell/panel.h"
#include "shell/res.h"

class PanelManager {
public:
    // The manager of the scene whose controller started last, one per engine. The static
    // operations act on it and throw eng::NullReferenceError while it is empty.
    static inline eng::EngineLocal<PanelManager, std::shared_ptr<PanelManager>> current;

    // Panels are placed under `panelParent` (the scene's UI root).
    explicit PanelManager(eng::Ref<eng::SceneObject> panelParent) : panelParent(std::move(panelParent)) {}

    // Shows the panel `res`, cloning its template on first use (onOpen) or re-showing the panel
    // created before in this scene (onRefresh); either way it is brought to the front.
    // Throws eng::Error "加载预制体路径不存在：<url>" when there is no template at res.url().
    static eng::Ref<Panel> open(const PanelRes& res, const ArgList& list = {});
    // The same, then sets the panel's lastPanel to `last`.
    static eng::Ref<Panel> open(const PanelRes& res, const PanelRes& last, const ArgList& list);
    // Hides the panel `res` (onClose first); nothing when it was never opened in this scene.
    static void close(const PanelRes& res);
    // The T on the panel registered under `key`. Throws eng::Error when `key` was never opened in
    // this scene; the result is empty when the panel has no T.
    template <class T>
    static eng::Ref<T> getPanel(const PanelRes& key) {
        return instance().panelObject(key)->template getComponent<T>();
    }

    // Whether `res` was opened in this scene (for inspection).
    bool hasPanel(const PanelRes& res) const { return panels.count(&res) != 0; }
    // Whether `res` was opened in this scene and shows now.
    bool showing(const PanelRes& res) const;

private:
    static PanelManager& instance();
    eng::Ref<Panel> openPanel(const PanelRes& res, const ArgList& list);
    const eng::Ref<eng::SceneObject>& panelObject(const PanelRes& key) const;

    std::map<const PanelRes*, eng::Ref<eng::SceneObject>> panels;
    eng::Ref<eng::SceneObject> panelParent;
};
