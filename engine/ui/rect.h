// Axis-aligned rectangles and text/child alignment shared by the UI, the GUI pass and layouts.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace eng {

// x, y is the minimum corner (bottom left in screen and UI space, top left in GUI space).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so touching rectangles both report a point on their common edge.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // The part both cover; an empty rectangle (zero size) where they do not meet.
    Rect intersection(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{x0, y0, 0, 0};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where text sits in its rectangle, or where laid-out children gather in their parent.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 from the left edge.
inline float horizontalFactor(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// 0, 0.5 or 1 from the top edge.
inline float verticalFactorFromTop(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace eng
