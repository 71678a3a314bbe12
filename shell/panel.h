// The base component of every panel: lifecycle hooks, a rising tip text and UI that follows 3D objects.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "shell/res.h"

namespace eng {
struct Font;
}

// The values a caller of PanelManager::Open hands to the panel, unchanged; may be empty.
using ArgList = std::vector<std::any>;

class Panel : public eng::Component {
public:
    static constexpr float kTipRise = 100.0f;
    static constexpr float kTipSeconds = 2.0f;

    // The descriptor the panel is registered under (set by PanelManager::Open); close() uses it.
    virtual const PanelRes* name() const { return name_; }
    virtual void name(const PanelRes* value) { name_ = value; }
    // The `last` given to the three-argument Open; for the panel's own use.
    const PanelRes* lastPanel() const { return lastPanel_; }
    void lastPanel(const PanelRes* value) { lastPanel_ = value; }

    // Shows `tips` over the panel; it rises kTipRise units for kTipSeconds, then is destroyed.
    void tip(const std::string& tips, std::shared_ptr<eng::Font> font, int size);
    // Clones `tpl` as a UI element kept over `object3D` on screen (by the main camera) and returns
    // the clone. One element per 3D object: a second call for the same object throws eng::Error.
    eng::Ref<eng::SceneObject> createObject3DUI(const eng::Ref<eng::SceneObject>& object3D, const eng::Template& tpl);

    // The 3D objects that have a following UI element (for inspection).
    const std::map<eng::Ref<eng::SceneObject>, eng::Ref<eng::SceneObject>>& followers() const { return d3UI; }

protected:
    friend class PanelManager;

    // Once, when the panel is first created.
    virtual void onOpen(const ArgList&) {}
    // Never called by the framework.
    virtual void onClear() {}
    // When the panel is hidden; forgets the following UI elements (they stay where they are).
    virtual void onClose() { d3UI.clear(); }
    // When an already created panel is shown again.
    virtual void onRefresh(const ArgList&) {}
    // Keeps the following UI elements over their 3D objects. Overrides call it too.
    void update() override;

    // PanelManager::close(Name()).
    void close();

    std::map<eng::Ref<eng::SceneObject>, eng::Ref<eng::SceneObject>> d3UI;

private:
    const PanelRes* name_ = nullptr;
    const PanelRes* lastPanel_ = nullptr;
};
