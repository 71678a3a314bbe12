// A ray in world space: an origin and a unit direction.
#pragma once

#include "engine/core/math.h"

namespace eng {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction becomes +z.
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : kForward) {}

    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
