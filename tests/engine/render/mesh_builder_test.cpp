// Procedural meshes: well-formed data, outward-facing winding, sizes and merging.
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

// Signed volume by the divergence theorem: positive when every triangle faces outwards.
float signedVolume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]],
                   &c = m.positions[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

void expectWellFormed(const Mesh& m) {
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

TEST(MeshBuilder, PrimitivesAreWellFormedFaceOutwardsAndHaveTheirSize) {
    const float pi = glm::pi<float>();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vec3 size;
        float volume;  // < 0: open surface, not checked
    };
    const Case cases[] = {
        {"box",
         [] {
             return meshes::box({2, 1, 3});
         },
         {2, 1, 3},
         6.0f},
        {"sphere", [] { return meshes::sphere(1.0f, 48, 32); }, {2, 2, 2}, 4.0f / 3.0f * pi},
        {"capsule",
         [] { return meshes::capsule(0.5f, 3.0f, 48, 16); },
         {1, 3, 1},
         pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f},
        {"cylinder", [] { return meshes::cylinder(0.5f, 2.0f, 64); }, {1, 2, 1}, pi * 0.25f * 2.0f},
        {"torus", [] { return meshes::torus(1.0f, 0.25f, 64, 32); }, {2.5f, 0.5f, 2.5f}, 2 * pi * pi * 1.0f * 0.0625f},
        {"plane", [] { return meshes::plane(4, 2, 3); }, {4, 0, 2}, -1},
        {"quad", [] { return meshes::quad(2, 1); }, {2, 1, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        expectWellFormed(*m);
        Vec3 size = m->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        if (c.volume > 0) {
            EXPECT_NEAR(signedVolume(*m), c.volume, c.volume * 0.02f);
        }
    }
}

TEST(MeshBuilder, FlatShapesFaceTheirDocumentedSide) {
    auto plane = meshes::plane(1, 1);
    auto quad = meshes::quad(1, 1);
    auto faceNormal = [](const Mesh& m) {
        return glm::normalize(glm::cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                                         m.positions[m.indices[2]] - m.positions[m.indices[0]]));
    };
    EXPECT_NEAR(faceNormal(*plane).y, 1.0f, 1e-5f);
    EXPECT_NEAR(faceNormal(*quad).z, -1.0f, 1e-5f);
}

TEST(MeshBuilder, MergePlacesPartsOffsetsIndicesPaintsAndKeepsMirroredPartsOutward) {
    auto unit = meshes::box({1, 1, 1});
    Mat4 moved = glm::translate(Mat4(1.0f), Vec3(5, 0, 0));
    Mat4 mirrored = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
    auto merged = meshes::merge(
        {{unit, Mat4(1.0f), Color(1, 0, 0)}, {unit, moved, std::nullopt}, {unit, mirrored, std::nullopt}});

    ASSERT_EQ(merged->vertexCount(), unit->vertexCount() * 3);
    ASSERT_EQ(merged->indices.size(), unit->indices.size() * 3);
    expectWellFormed(*merged);
    EXPECT_NEAR(signedVolume(*merged), 3.0f, 1e-3f);
    EXPECT_NEAR(merged->bounds().max().x, 5.5f, 1e-4f);
    ASSERT_EQ(merged->colors.size(), merged->vertexCount());
    EXPECT_EQ(merged->colors.front(), Color(1, 0, 0));
    EXPECT_EQ(merged->colors.back(), Color::white());

    auto plain = meshes::merge({{unit, Mat4(1.0f), std::nullopt}});
    EXPECT_TRUE(plain->colors.empty());
}

}  // namespace
}  // namespace eng
