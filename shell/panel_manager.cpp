// Opening, re-showing and hiding the panels of the current scene.
#include "shell/panel_manager.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "storage/loader.h"

PanelManager& PanelManager::instance() {
    if (!current) throw eng::NullReferenceError();
    return *current;
}

eng::Ref<Panel> PanelManager::open(const PanelRes& res, const ArgList& list) { return instance().openPanel(res, list); }

eng::Ref<Panel> PanelManager::open(const PanelRes& res, const PanelRes& last, const ArgList& list) {
    auto panel = instance().openPanel(res, list);
    panel->lastPanel(&last);
    return panel;
}

void PanelManager::close(const PanelRes& res) {
    auto& self = instance();
    auto it = self.panels.find(&res);
    if (it == self.panels.end()) return;
    auto& object = it->second;
    object->getComponent<Panel>()->onClose();
    object->setActive(false);
}

eng::Ref<Panel> PanelManager::openPanel(const PanelRes& res, const ArgList& list) {
    if (auto it = panels.find(&res); it != panels.end()) {
        auto& object = it->second;
        object->setActive(true);
        auto panel = object->getComponent<Panel>();
        panel->onRefresh(list);
        object->transform().setAsLastSibling();
        return panel;
    }

    // The clone's creation callbacks run inside instantiate, before onOpen.
    // A manager without a UI root opens into the running scene.
    eng::Engine& engine = panelParent ? panelParent->engine() : eng::Engine::get();
    auto clone = engine.instantiate(Loader::prefab(res.url()));
    auto panel = clone->getComponent<Panel>();
    if (!panel) {
        eng::destroy(clone);
        throw eng::Error("Failed to open panel '" + res.url() + "': its template has no Panel component");
    }
    panel->name(&res);
    panel->onOpen(list);
    // Without a UI root (none given, or gone with its scene) the panel stays at the scene root.
    // The local position is set just below, so only the template's own scale and rotation are
    // kept: keeping the world scale would shrink or grow the panel by the canvas's scale.
    // A panel stretched over its parent is laid out anew on the UI root, its children with it.
    if (auto* rt = eng::RectTransform::of(*clone))
        rt->reparent(panelParent);
    else
        clone->transform().setParent(panelParent, false);
    clone->transform().setAsLastSibling();
    panels[&res] = clone;
    clone->transform().setLocalPosition({0, 0, 0});
    return panel;
}

bool PanelManager::showing(const PanelRes& res) const {
    auto it = panels.find(&res);
    return it != panels.end() && it->second && it->second->activeInHierarchy();
}

const eng::Ref<eng::SceneObject>& PanelManager::panelObject(const PanelRes& key) const {
    auto it = panels.find(&key);
    if (it == panels.end()) throw eng::Error("No panel was opened under '" + key.url() + "' in this scene");
    return it->second;
}
