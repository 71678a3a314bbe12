// Mesh bounds and normals.
#include "engine/render/mesh.h"

#include <algorithm>

namespace eng {

// Computes boxes and vertex normals from mesh positions. Callers that edit positions need
// recalculateBounds afterwards, which also raises the version; recalculateNormals does not.
void Bounds::encapsulate(const Vec3& p) {
    Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = fromMinMax(lo, hi);
}

bool Bounds::contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds Bounds::transformed(const Mat4& m) const {
    Vec3 c = Vec3(m * Vec4(center, 1.0f));
    Vec3 e{0, 0, 0};
    // Adds up how far each half-axis reaches along the world axes. Turned 45 degrees about z,
    // extents (1, 1, 0) become about (1.41, 1.41, 0).
    for (int col = 0; col < 3; ++col) e += glm::abs(Vec3(m[col])) * extents[col];
    return {c, e};
}

void Mesh::recalculateBounds() {
    ++version_;
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalized: its length is twice the triangle's area, which gives the weighting.
        Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Vertices without a usable triangle get an up normal instead of a division by zero.
    for (Vec3& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
}

}  // namespace eng
