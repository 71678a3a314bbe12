// The 3D row layout: lines up the children of its object along one axis.
// Kept for 3D scene content laid out in rows; no toy uses it yet.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

enum class LayoutDirection { X = 0, Y = 1, Z = 2 };
enum class Alignment { left = 0, middle = 1, right = 2 };

// `left` runs from the anchor in the positive direction, `right` from the anchor in the negative
// one, `middle` centres the row on the anchor. Every child is placed at Offset plus its distance.
class Layout3D : public eng::Component {
public:
    LayoutDirection direction = LayoutDirection::X;
    Alignment alignment = Alignment::middle;
    eng::Vec3 offset{0, 0, 0};
    // Distance between neighbouring children.
    float space = 0;

    // Places the children (local positions).
    void rank();
};
