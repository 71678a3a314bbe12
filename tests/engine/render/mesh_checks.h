// Checks the mesh tests share: well-formed data, winding that agrees with the normals, size and
// volume.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace eng::testing_meshes {

// Signed volume by the divergence theorem: positive when every triangle faces outwards.
inline float signedVolume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]],
                   &c = m.positions[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

inline void expectWellFormed(const Mesh& m) {
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    int against = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0) ++against;
    }
    EXPECT_EQ(against, 0) << "triangles whose winding disagrees with their normals";
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

// The bounds' size, each side within `tolerance`.
inline void expectSize(const Mesh& m, const Vec3& size, float tolerance) {
    Vec3 got = m.bounds().size();
    EXPECT_NEAR(got.x, size.x, tolerance);
    EXPECT_NEAR(got.y, size.y, tolerance);
    EXPECT_NEAR(got.z, size.z, tolerance);
}

}  // namespace eng::testing_meshes
