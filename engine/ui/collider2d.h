// 2D colliders on UI objects and the point query over them.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

// A shape in the object's local x/y plane, moved, turned and scaled by its transform; on UI
// objects under a screen canvas that makes it a shape in screen pixels.
class Collider2D : public Component {
public:
    Vec2 offset{0, 0};

    // Whether the world point (x, y) lies in the shape, edges included.
    virtual bool overlapPoint(Vec2 world) const = 0;

protected:
    // The point in the shape's own units (offset removed); false when the transform flattens the
    // shape to nothing (a zero scale), which holds no point.
    bool toLocal(Vec2 world, Vec2& local) const;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool overlapPoint(Vec2 world) const override;
};

// The radius scales with the larger of the x and y scales, so the circle stays round.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool overlapPoint(Vec2 world) const override;
};

// A simple polygon (convex or not), its points in local units around the offset.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    bool overlapPoint(Vec2 world) const override;
};

class Physics2D {
public:
    // Every active, enabled collider that holds the point, topmost first: the reverse of drawing
    // order (canvases by sorting order, then depth first in sibling order), with colliders outside
    // any canvas after those inside, in reverse hierarchy order. An object with several matching
    // colliders appears once per collider.
    static std::vector<Ref<Collider2D>> overlapPointAll(Vec2 point);
    // The first of overlapPointAll, or none.
    static Ref<Collider2D> overlapPoint(Vec2 point);
};

}  // namespace eng
