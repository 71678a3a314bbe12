// Drawing order of UI objects: canvases by sorting order, then depth first in sibling order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Canvas;
class Engine;
class Scene;
class SceneObject;

// The enabled canvases of active objects, registered by the canvases themselves, so finding the
// UI never walks the 3D part of a scene. One per engine (Engine::service).
class CanvasRegistry {
public:
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    // Changes with every add and remove.
    uint64_t version() const { return version_; }
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

private:
    std::vector<Ref<Canvas>> canvases_;
    uint64_t version_ = 0;
};

// Active, enabled canvases that have no canvas above them, lowest sortingOrder first; ties keep
// hierarchy order.
std::vector<Canvas*> rootCanvases(Scene& scene);
// Every active object under the root canvases (the canvas objects included), first drawn first.
// Kept between calls until the hierarchy, the canvases or their sorting orders change.
const std::vector<SceneObject*>& drawOrder(Scene& scene);
// drawOrder reversed; with includeOutside, then the active objects outside any canvas in reverse
// hierarchy order.
std::vector<SceneObject*> uiOrderTopmostFirst(Scene& scene, bool includeOutside);

}  // namespace eng
