// Walks the UI part of the scene in drawing order, from the registered canvases.
#include "engine/ui/ui_order.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace eng {

// The last walk, and what it depended on; one per engine.
struct DrawOrderCache {
    uint64_t scene = 0;
    uint64_t hierarchy = 0;
    uint64_t canvases = 0;
    std::vector<Canvas*> roots;
    // Parallel to roots. A changed sortingOrder is found by comparing these values, since the
    // registry's version moves only on add and remove.
    std::vector<int> sortingOrders;
    std::vector<SceneObject*> order;
};

namespace {

// Parents come before their children, so children draw over them. An inactive or dying object
// drops its whole subtree. A nested canvas is walked in place, whatever its own sortingOrder.
void walk(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    out.push_back(&o);
    for (SceneObject* ch : o.transform().children()) walk(*ch, out);
}

void walkOutside(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    // An enabled canvas ends the descent, which leaves its subtree to drawOrder; a disabled one is
    // walked like a plain object.
    if (auto c = o.getComponent<Canvas>(); c && c->enabled()) return;
    out.push_back(&o);
    for (SceneObject* ch : o.transform().children()) walkOutside(*ch, out);
}

// Sibling indices from the scene root down: their lexicographic order is the hierarchy order.
std::vector<size_t> hierarchyPath(SceneObject& o, Scene& scene) {
    std::vector<size_t> path;
    for (SceneObject* at = &o; at; at = at->transform().parent()) {
        SceneObject* parent = at->transform().parent();
        const auto& siblings = parent ? parent->transform().children() : scene.rootObjects();
        path.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    // Collected from the object upwards, then turned round: the second child of the first root
    // object gives 0, 1.
    std::reverse(path.begin(), path.end());
    return path;
}

bool isRoot(Canvas& c, Scene& scene) {
    if (!c.enabled() || c.destroying()) return false;
    SceneObject& o = c.object();
    if (&o.scene() != &scene || !o.activeInHierarchy() || o.destroying()) return false;
    return Canvas::rootCanvasOf(o) == &c;
}

}  // namespace

void CanvasRegistry::add(Canvas& canvas) {
    for (auto& c : canvases_)
        if (c.get() == &canvas) return;
    // Drops references whose canvas is gone, so the list does not grow with dead entries.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    canvases_.push_back(canvas.self<Canvas>());
    ++version_;
}

void CanvasRegistry::remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
    // Moves even when nothing was removed, which costs no more than a fresh walk.
    ++version_;
}

std::vector<Canvas*> rootCanvases(Scene& scene) {
    std::vector<Canvas*> out;
    for (const auto& c : scene.engine().service<CanvasRegistry>().canvases())
        if (Canvas* canvas = c.get(); canvas && isRoot(*canvas, scene)) out.push_back(canvas);
    if (out.size() < 2) return out;
    std::vector<std::pair<std::vector<size_t>, Canvas*>> keyed;
    // Each path is built once here, not again for every comparison in the sort.
    for (Canvas* c : out) keyed.emplace_back(hierarchyPath(c->object(), scene), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < out.size(); ++i) out[i] = keyed[i].second;
    // Has to come second and be stable: canvases with equal sortingOrder keep the hierarchy order
    // from the sort above.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// The result refers to the engine's one cache, so a later call for another scene or after a change
// rewrites it. Copy it to keep it, or to change the hierarchy while going through it.
const std::vector<SceneObject*>& drawOrder(Scene& scene) {
    Engine& engine = scene.engine();
    DrawOrderCache& cache = engine.service<DrawOrderCache>();
    uint64_t canvases = engine.service<CanvasRegistry>().version();
    // Worked out on every call, even when the cache holds, because the comparison below needs the
    // current roots and their orders.
    std::vector<Canvas*> roots = rootCanvases(scene);
    std::vector<int> orders;
    orders.reserve(roots.size());
    for (Canvas* c : roots) orders.push_back(c->sortingOrder);
    if (cache.scene == scene.serial() && cache.hierarchy == scene.hierarchyStamp() && cache.canvases == canvases &&
        cache.roots == roots && cache.sortingOrders == orders)
        return cache.order;
    cache.scene = scene.serial();
    cache.hierarchy = scene.hierarchyStamp();
    cache.canvases = canvases;
    cache.roots = std::move(roots);
    cache.sortingOrders = std::move(orders);
    cache.order.clear();
    // Reads cache.roots, as the local list was moved from above.
    for (Canvas* c : cache.roots) walk(c->object(), cache.order);
    return cache.order;
}

std::vector<SceneObject*> uiOrderTopmostFirst(Scene& scene, bool includeOutside) {
    // A copy, because reversing the cached list itself would spoil it for other callers.
    std::vector<SceneObject*> out = drawOrder(scene);
    std::reverse(out.begin(), out.end());
    if (includeOutside) {
        std::vector<SceneObject*> outside;
        for (SceneObject* r : scene.rootObjects()) walkOutside(*r, outside);
        // Appended after the canvas objects, so anything under a canvas counts as nearer the top
        // than objects outside.
        out.insert(out.end(), outside.rbegin(), outside.rend());
    }
    return out;
}

}  // namespace eng
