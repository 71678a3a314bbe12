// Walks the scene in drawing order.
#include "engine/ui/ui_order.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {
void collectCanvases(SceneObject& o, std::vector<Canvas*>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    if (auto c = o.getComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c.get());
        return;
    }
    for (SceneObject* ch : o.transform().children()) collectCanvases(*ch, out);
}

void walk(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    out.push_back(&o);
    for (SceneObject* ch : o.transform().children()) walk(*ch, out);
}

void walkOutside(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    if (auto c = o.getComponent<Canvas>(); c && c->enabled()) return;
    out.push_back(&o);
    for (SceneObject* ch : o.transform().children()) walkOutside(*ch, out);
}
}  // namespace

std::vector<Canvas*> rootCanvases(Scene& scene) {
    std::vector<Canvas*> out;
    for (auto& r : scene.roots())
        if (r) collectCanvases(*r, out);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<SceneObject*> drawOrder(Scene& scene) {
    std::vector<SceneObject*> out;
    for (Canvas* c : rootCanvases(scene)) walk(c->object(), out);
    return out;
}

std::vector<SceneObject*> uiOrderTopmostFirst(Scene& scene, bool includeOutside) {
    std::vector<SceneObject*> out = drawOrder(scene);
    std::reverse(out.begin(), out.end());
    if (includeOutside) {
        std::vector<SceneObject*> outside;
        for (auto& r : scene.roots())
            if (r) walkOutside(*r, outside);
        out.insert(out.end(), outside.rbegin(), outside.rend());
    }
    return out;
}

}  // namespace eng
