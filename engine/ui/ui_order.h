// Drawing order of UI objects: canvases by sorting order, then depth first in sibling order.
#pragma once

#include <vector>

namespace eng {

class Canvas;
class Scene;
class SceneObject;

// Active, enabled canvases that have no canvas above them, lowest sortingOrder first; ties keep
// hierarchy order.
std::vector<Canvas*> rootCanvases(Scene& scene);
// Every active object under the root canvases (the canvas objects included), first drawn first.
std::vector<SceneObject*> drawOrder(Scene& scene);
// drawOrder reversed; with includeOutside, then the active objects outside any canvas in reverse
// hierarchy order.
std::vector<SceneObject*> uiOrderTopmostFirst(Scene& scene, bool includeOutside);

}  // namespace eng
