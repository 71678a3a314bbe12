// Closed 2D outlines: radial shapes, area, containment and edge distance.
#include "engine/render/polygon2d.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng::polygon2d {

// Samples closed outlines from a radius function and measures them by walking their edges, with
// the last corner joined back to the first. No state is kept between calls. An empty outline is
// accepted by the measuring functions: its area is zero, it contains nothing, and its edge
// distance is 1e9.
std::vector<Vec2> radial(int samples, const std::function<float(float)>& radius) {
    std::vector<Vec2> out;
    for (int i = 0; i < samples; ++i) {
        float a = 2 * glm::pi<float>() * float(i) / float(samples);
        float r = radius(a);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

float signedArea(const std::vector<Vec2>& outline) {
    float a = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2& p = outline[i];
        const Vec2& q = outline[(i + 1) % outline.size()];
        // Shoelace sum, twice the area: the unit square taken counter-clockwise from the origin
        // adds 0, 1, 1 and 0, giving 1 after halving.
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

void makeCounterClockwise(std::vector<Vec2>& outline) {
    if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
}

bool contains(const std::vector<Vec2>& outline, Vec2 p) {
    bool in = false;
    if (outline.empty()) return in;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[j];
        // Comparing both ends with the same strict test counts a corner shared by two edges once,
        // and skips horizontal edges before the division by their zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float edgeDistance(const std::vector<Vec2>& outline, Vec2 p) {
    float best = 1e9f;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vec2 ab = b - a;
        float len2 = glm::dot(ab, ab);
        // A repeated corner is an edge of no length: its distance is the corner's.
        float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

}  // namespace eng::polygon2d
