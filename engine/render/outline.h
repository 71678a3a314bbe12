// Outline highlight: marks its object to be drawn with an outline while it is enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class SceneObject;

// Enabled as it is added (components start enabled), so an object is outlined from then on
// until the highlight is switched off.
class OutlineHighlight : public Component {
public:
    Color outlineColor{1.0f, 0.85f, 0.2f, 1.0f};
    // In screen pixels.
    float outlineWidth = 4.0f;

    bool outlined() const { return isActiveAndEnabled(); }
    // Whether the object carries an enabled highlight.
    static bool isOutlined(const SceneObject& object);
};

}  // namespace eng
