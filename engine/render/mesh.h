// Mesh data on the CPU: vertices (positions, normals, uvs, colours), triangle indices and bounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// An axis-aligned box by centre and half-size.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    static Bounds fromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    void encapsulate(const Vec3& p);
    bool contains(const Vec3& p) const;
    // The bounds of this box after a transform (still axis-aligned).
    Bounds transformed(const Mat4& m) const;
};

// Triangles are listed clockwise as seen from their front (left-handed), so for a triangle
// (a, b, c) the cross product (b - a) x (c - a) points out of its front face.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    // Empty, or one per vertex.
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    // Gives every vertex the same colour.
    void setColor(const Color& c) { colors.assign(positions.size(), c); }
    // Bumped by recalculateBounds; the renderer re-uploads a mesh whose version changed.
    uint64_t version() const { return version_; }

private:
    Bounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace eng
