// 2D shape tests and the point query.
#include "engine/ui/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_order.h"

namespace eng {

// Tests points against collider shapes and gathers the hits in UI order. Box and polygon bring the
// world point into local units through toLocal and compare there, while the circle is tested in
// world space with a scaled radius. Physics2D runs these tests over the scene of the current
// engine and finds nothing when there is no engine.
bool Collider2D::toLocal(Vec2 world, Vec2& local) const {
    const Mat4& m = transform().localToWorld();
    // The x/y part of the transform; the query ignores depth.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (std::abs(det) < 1e-9f) return false;
    Vec2 rel = world - Vec2(m[3][0], m[3][1]);
    // Applies the inverse of the 2x2 matrix, then removes the offset, which is in local units.
    // With a plain scale of 2, det is 4 and a rel of (6, 4) becomes (3, 2).
    local = Vec2((d * rel.x - b * rel.y) / det, (-c * rel.x + a * rel.y) / det) - offset;
    return true;
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    Vec2 p;
    if (!toLocal(world, p)) return false;
    return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::overlapPoint(Vec2 world) const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    float r = radius * std::max(std::abs(s.x), std::abs(s.y));
    if (r <= 0) return false;
    Vec3 c = t.transformPoint({offset.x, offset.y, 0});
    Vec2 d = world - Vec2(c.x, c.y);
    return glm::dot(d, d) <= r * r;
}

bool PolygonCollider2D::overlapPoint(Vec2 world) const {
    if (points.size() < 3) return false;
    Vec2 p;
    if (!toLocal(world, p)) return false;
    // Even-odd crossing test.
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        // Counting only one end of the edge as above makes a shared vertex count once, and skips
        // horizontal edges, which would divide by zero below.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

std::vector<Ref<Collider2D>> Physics2D::overlapPointAll(Vec2 point) {
    std::vector<Ref<Collider2D>> hits;
    Engine* e = Engine::current();
    if (!e) return hits;
    for (SceneObject* o : uiOrderTopmostFirst(e->scene(), true)) {
        for (auto& c : o->getComponents<Collider2D>())
            if (c->enabled() && c->overlapPoint(point)) hits.push_back(c);
    }
    return hits;
}

Ref<Collider2D> Physics2D::overlapPoint(Vec2 point) {
    auto all = overlapPointAll(point);
    return all.empty() ? Ref<Collider2D>() : all.front();
}

}  // namespace eng
