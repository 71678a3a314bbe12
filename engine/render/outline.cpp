// Outline highlight lookup.
#include "engine/render/outline.h"

#include "engine/core/scene_object.h"

namespace eng {

// Walks every highlight on the object, disabled ones included, and stops at the first enabled one.
bool OutlineHighlight::isOutlined(const SceneObject& object) {
    for (auto& h : object.getComponents<OutlineHighlight>())
        if (h->outlined()) return true;
    return false;
}

}  // namespace eng
