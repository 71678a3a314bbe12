// Exact or conservative distance functions for the basic shapes, and set operations on them.
#include "tools/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {
namespace {

// Builds each shape as a pair: a function giving the signed distance from a point to the edge,
// negative inside, and a box that encloses the shape, sometimes loosely. Basic shapes capture
// their parameters by value. The combining operations wrap copies of their operands' functions and
// derive a new box from the old ones, so a drawing becomes a nest of functions that does not
// depend on the operands staying alive.
Box around(Vec c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
Box merge(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box grow(Box b, float r) { return {b.x0 - r, b.y0 - r, b.x1 + r, b.y1 + r}; }

// Projects p onto the segment as a fraction h and clamps it to the ends: from (0,0) to (10,0), the
// point (13,4) gives h = 1.3, clamped to 1, and distance 5. The tiny floor avoids 0/0 when both
// ends coincide.
float segmentDistance(Vec p, Vec a, Vec b) {
    Vec pa = p - a, ba = b - a;
    float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return length(pa - ba * h);
}

}  // namespace

Shape circle(Vec centre, float radius) {
    return {[=](Vec p) { return length(p - centre) - radius; }, around(centre, radius, radius)};
}

Shape ellipse(Vec centre, float rx, float ry) {
    // Scaled-circle distance: exact on the axes, close enough elsewhere for mild ellipses.
    return {[=](Vec p) {
                Vec d = p - centre;
                // k is 1 on the edge. Scaling by the smaller radius keeps the result from
                // exceeding the true distance: with radii 20 and 10, a point 30 along the long
                // axis gives k = 1.5 and 5.
                float k = length(Vec{d.x / rx, d.y / ry});
                return (k - 1) * std::min(rx, ry);
            },
            around(centre, rx, ry)};
}

Shape rect(Box b) { return roundRect(b, 0); }

Shape roundRect(Box b, float radius) {
    Vec c{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    // The core left after taking the radius off each side; subtracting the radius from the
    // distance puts it back. A 20 by 20 box with radius 4 has half = 6, so the middle of a side
    // gives 4 - 4 = 0.
    Vec half{(b.x1 - b.x0) / 2 - radius, (b.y1 - b.y0) / 2 - radius};
    return {[=](Vec p) {
                float qx = std::fabs(p.x - c.x) - half.x, qy = std::fabs(p.y - c.y) - half.y;
                float outside = length(Vec{std::max(qx, 0.0f), std::max(qy, 0.0f)});
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            b};
}

Shape capsule(Vec a, Vec b, float width) {
    float r = width / 2;
    return {[=](Vec p) { return segmentDistance(p, a, b) - r; },
            grow(merge(Box{a.x, a.y, a.x, a.y}, Box{b.x, b.y, b.x, b.y}), r)};
}

Shape polygon(std::vector<Vec> points) {
    // Needs at least one point. The box is finished before the points are moved into the function.
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec v : points) box = merge(box, Box{v.x, v.y, v.x, v.y});
    return {[pts = std::move(points)](Vec p) {
                float d = 1e30f;
                // Flips at every edge crossed. A horizontal edge fails the first half of the test,
                // so the division never meets a zero height.
                bool inside = false;
                // j trails i and starts at the last point, which includes the closing edge.
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    Vec a = pts[j], b = pts[i];
                    d = std::min(d, segmentDistance(p, a, b));
                    // Even-odd crossing test on a ray towards +x.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            box};
}

Shape star(Vec centre, float outer, float inner, int points, float turn) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // y grows downwards, so -pi/2 points up. Five tips give ten vertices, 36 degrees apart,
        // alternating between the radii.
        float a = -kPi / 2 + turn + kPi * i / points;
        v.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return polygon(std::move(v));
}

Shape heart(Vec centre, float size) {
    // Two circles and the triangle below them; the round lobes keep the silhouette soft.
    float r = size * 0.27f;
    Vec left{centre.x - size * 0.22f, centre.y - size * 0.14f};
    Vec right{centre.x + size * 0.22f, centre.y - size * 0.14f};
    Vec tip{centre.x, centre.y + size * 0.42f};
    float k = 0.92f;
    Shape body = polygon({{left.x - r * k, left.y + r * 0.38f}, {right.x + r * k, right.y + r * 0.38f}, tip});
    // The body shrinks and then grows back to its own size, while the lobes only grow: at size 100
    // their radius goes from 27 to 29, reaching 22 + 29 = 51 to each side.
    return inflate(unite({circle(left, r), circle(right, r), inflate(body, -size * 0.02f)}), size * 0.02f);
}

Shape ring(Vec centre, float radius, float width) {
    float h = width / 2;
    return {[=](Vec p) { return std::fabs(length(p - centre) - radius) - h; }, around(centre, radius + h, radius + h)};
}

Shape arc(Vec centre, float radius, float width, float from, float to) {
    float h = width / 2;
    Vec a{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
    Vec b{centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)};
    return {[=](Vec p) {
                Vec d = p - centre;
                float ang = std::atan2(d.y, d.x);
                // Bring the angle into [from, from + 2 pi) to test whether it lies on the arc.
                float t = ang - from;
                // With from = 3 and an angle of -3, t is -6 and becomes about 0.28, just past the
                // start. The range must have to no smaller than from.
                t -= 2 * kPi * std::floor(t / (2 * kPi));
                if (t <= to - from) return std::fabs(length(d) - radius) - h;
                // Beyond the sweep the nearer end point counts, which makes the round ends.
                return std::min(length(p - a), length(p - b)) - h;
            },
            around(centre, radius + h, radius + h)};
}

Shape unite(const Shape& a, const Shape& b) {
    return {[a = a.sdf, b = b.sdf](Vec p) { return std::min(a(p), b(p)); }, merge(a.box, b.box)};
}

Shape unite(const std::vector<Shape>& shapes) {
    // The list must not be empty.
    Box box = shapes.front().box;
    for (const Shape& s : shapes) box = merge(box, s.box);
    return {[shapes](Vec p) {
                float d = 1e30f;
                for (const Shape& s : shapes) d = std::min(d, s.sdf(p));
                return d;
            },
            box};
}

Shape subtract(const Shape& a, const Shape& cut) {
    // Negating the cut swaps its inside and outside. Cutting cannot extend a, so its box still
    // holds.
    return {[a = a.sdf, b = cut.sdf](Vec p) { return std::max(a(p), -b(p)); }, a.box};
}

Shape intersect(const Shape& a, const Shape& b) {
    // Operands whose boxes do not meet give a box with a lower bound above its upper one.
    Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
            std::min(a.box.y1, b.box.y1)};
    return {[a = a.sdf, b = b.sdf](Vec p) { return std::max(a(p), b(p)); }, box};
}

Shape inflate(const Shape& s, float r) {
    // A negative r leaves the box as it was, which still encloses the smaller shape.
    return {[f = s.sdf, r](Vec p) { return f(p) - r; }, grow(s.box, std::max(r, 0.0f))};
}

Shape outline(const Shape& s, float width) {
    float h = width / 2;
    return {[f = s.sdf, h](Vec p) { return std::fabs(f(p)) - h; }, grow(s.box, h)};
}

Shape turned(const Shape& s, Vec pivot, float radians) {
    Box b = s.box;
    Box out{1e30f, 1e30f, -1e30f, -1e30f};
    // All four corners are turned, since any of them can become an extreme. The result encloses
    // the turned box, not the shape itself, so repeated turns can loosen it.
    for (Vec c : {Vec{b.x0, b.y0}, Vec{b.x1, b.y0}, Vec{b.x0, b.y1}, Vec{b.x1, b.y1}}) {
        Vec r = rotate(c, pivot, radians);
        out = merge(out, Box{r.x, r.y, r.x, r.y});
    }
    // The point is turned backwards into the original shape's frame, which looks the same as
    // turning the shape forwards; moved does likewise with its offset.
    return {[f = s.sdf, pivot, radians](Vec p) { return f(rotate(p, pivot, -radians)); }, out};
}

Shape moved(const Shape& s, Vec offset) {
    return {[f = s.sdf, offset](Vec p) { return f(p - offset); },
            Box{s.box.x0 + offset.x, s.box.y0 + offset.y, s.box.x1 + offset.x, s.box.y1 + offset.y}};
}

}  // namespace media
