// Procedural meshes: well-formed data, outward-facing winding, sizes and merging.
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/render/mesh_checks.h"

namespace eng {
namespace {

using testing_meshes::expectSize;
using testing_meshes::expectWellFormed;
using testing_meshes::signedVolume;

// Builds each primitive and measures the result instead of comparing vertex lists, then checks
// facing and merging on small meshes. The shared helpers test the data, the size and the signed
// volume. Because that volume is negative for a mesh turned inside out, one comparison covers both
// amount and winding. Open surfaces enclose nothing, so their direction is checked from a face
// normal in a test of their own.
TEST(MeshBuilder, PrimitivesAreWellFormedFaceOutwardsAndHaveTheirSize) {
    const float pi = glm::pi<float>();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vec3 size;
        float volume;  // < 0: open surface, not checked
    };
    // Volumes come from the exact solids. The capsule's height of 3 includes both caps of radius
    // 0.5, leaving a cylinder 2 long: 1.571 plus a ball of 0.524 gives 2.094.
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
        {"quad, divided", [] { return meshes::quad(2, 1, 4); }, {2, 1, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        expectWellFormed(*m);
        expectSize(*m, c.size, 1e-3f);
        if (c.volume > 0) {
            // The margin is relative because flat facets only approximate a curved surface; for
            // the box it comes to 0.12.
            EXPECT_NEAR(signedVolume(*m), c.volume, c.volume * 0.02f);
        }
    }
}

TEST(MeshBuilder, FlatShapesFaceTheirDocumentedSide) {
    auto plane = meshes::plane(1, 1);
    auto quad = meshes::quad(1, 1);
    // Takes the normal from the index order of the first triangle, not from the stored normals, so
    // it shows which way the winding faces.
    auto faceNormal = [](const Mesh& m) {
        return glm::normalize(glm::cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                                         m.positions[m.indices[2]] - m.positions[m.indices[0]]));
    };
    EXPECT_NEAR(faceNormal(*plane).y, 1.0f, 1e-5f);
    EXPECT_NEAR(faceNormal(*quad).z, -1.0f, 1e-5f);
    auto divided = meshes::quad(1, 1, 4);
    // Four divisions give 5 x 5 grid points and 4 x 4 cells of two triangles.
    EXPECT_EQ(divided->vertexCount(), 25u);
    EXPECT_EQ(divided->triangleCount(), 32u);
}

TEST(MeshBuilder, MergePlacesPartsOffsetsIndicesPaintsAndKeepsMirroredPartsOutward) {
    auto unit = meshes::box({1, 1, 1});
    Mat4 moved = glm::translate(Mat4(1.0f), Vec3(5, 0, 0));
    // A negative scale reverses the winding. Unless merge turns those triangles back, this part
    // counts as -1 and the total volume is 1 instead of 3.
    Mat4 mirrored = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
    auto merged = meshes::merge(
        {{unit, Mat4(1.0f), Color(1, 0, 0)}, {unit, moved, std::nullopt}, {unit, mirrored, std::nullopt}});

    ASSERT_EQ(merged->vertexCount(), unit->vertexCount() * 3);
    ASSERT_EQ(merged->indices.size(), unit->indices.size() * 3);
    expectWellFormed(*merged);
    EXPECT_NEAR(signedVolume(*merged), 3.0f, 1e-3f);
    EXPECT_NEAR(merged->bounds().max().x, 5.5f, 1e-4f);
    // One painted part is enough to give every vertex a colour, with white for the unpainted
    // parts. Without any paint the list stays empty.
    ASSERT_EQ(merged->colors.size(), merged->vertexCount());
    EXPECT_EQ(merged->colors.front(), Color(1, 0, 0));
    EXPECT_EQ(merged->colors.back(), Color::white());

    auto plain = meshes::merge({{unit, Mat4(1.0f), std::nullopt}});
    EXPECT_TRUE(plain->colors.empty());
}

}  // namespace
}  // namespace eng
