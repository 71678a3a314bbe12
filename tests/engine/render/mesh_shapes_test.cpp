// Shapes from outlines and profiles: well-formed, facing outwards, of their size and volume.
#include "engine/core/math.h"
#include "engine/render/mesh_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "engine/render/polygon2d.h"
#include "tests/engine/render/mesh_checks.h"

namespace eng {
namespace {

using testing_meshes::expectSize;
using testing_meshes::expectWellFormed;
using testing_meshes::signedVolume;


// A rounded box is its inner box grown by a ball of the rounding radius.
float roundedBoxVolume(Vec3 size, float r) {
    // The terms are the inner box, a slab of thickness r on each of its six faces, quarter
    // cylinders along the edges, which make one full cylinder per axis, and eight corner pieces
    // that make one ball. For {1, 2, 3} and r = 0.1 the inner box is {0.8, 1.8, 2.8} and the sum
    // is 4.032 + 1.744 + 0.170 + 0.004 = 5.950.
    Vec3 i = size - Vec3(2 * r);
    return i.x * i.y * i.z + 2 * r * (i.x * i.y + i.y * i.z + i.z * i.x) + kPi * r * r * (i.x + i.y + i.z) +
           4.0f / 3.0f * kPi * r * r * r;
}

// Runs counter-clockwise and has area 1, so the volume of a straight prism over it equals its
// height.
std::vector<Vec2> unitSquare() { return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}; }

TEST(MeshShapes, ClosedShapesAreWellFormedFaceOutwardsAndHaveTheirSizeAndVolume) {
    // A slab's rounded edge takes rb^2 (2 - pi/2) of cross-section from the straight-sided prism.
    const float rb = 0.1f;
    // The prism holds 0.628 and the two rounded edges take about 0.027, leaving 0.601. The cut is
    // swept along the full circumference of the unit circle, slightly farther out than its own
    // centre, which is close enough for the 2% margin below.
    const float slabVolume = kPi * 2 * rb - rb * rb * (2 - kPi / 2) * 2 * kPi;
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vec3 size;
        float volume;
    };
    const Case cases[] = {
        {"rounded slab, circle",
         [&] { return meshes::roundedSlab(polygon2d::radial(96, [](float) { return 1.0f; }), rb, 8); },
         {2, 2 * rb, 2},
         slabVolume},
        {"flat prism", [] { return meshes::puffyPrism(unitSquare(), 0.4f); }, {1, 0.4f, 1}, 0.4f},
        // Each cap gains a pyramid 0.6 * 0.2 high over the unit square.
        {"puffy prism",
         [] { return meshes::puffyPrism(unitSquare(), 0.4f, 1.6f, 0.6f); },
         {1, 0.64f, 1},
         0.4f + 2 * 0.12f / 3},
        {"rounded box",
         [] {
             return meshes::roundedBox({1, 2, 3}, 0.1f, 0.05f);
         },
         {1, 2, 3},
         roundedBoxVolume({1, 2, 3}, 0.1f)},
        {"box without rounding",
         [] {
             return meshes::roundedBox({1, 2, 3}, 0.0f, 0.5f);
         },
         {1, 2, 3},
         6.0f},
        {"rounding larger than the box",
         [] {
             // The radius is held to half the side, 0.5, so nothing is left of the inner box and
             // the shape becomes a ball of diameter 1.
             return meshes::roundedBox({1, 1, 1}, 5.0f, 0.05f);
         },
         {1, 1, 1},
         4.0f / 3.0f * kPi * 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        expectWellFormed(*m);
        expectSize(*m, c.size, 2e-3f);
        // The volume is signed, so a mesh of the right size with its faces turned inwards fails
        // here too.
        EXPECT_NEAR(signedVolume(*m), c.volume, c.volume * 0.02f);
    }
}

TEST(MeshShapes, RoundedBoxDetailShapesAndColoursEveryVertex) {
    int calls = 0;
    // The limit of 0.5 used below holds even at a corner, where a unit normal leaning equally to
    // three sides still has about 0.577 on each.
    bool sidesAgree = true;
    // The callback gets the position by reference and may move it, and the colour it returns is
    // stored for that vertex. Moving each side out by 0.05 makes the box 1.1 wide.
    auto m = meshes::roundedBox({1, 1, 1}, 0.1f, 0.1f, [&](const meshes::BoxGridPoint& at, Vec3& p, const Vec3& n) {
        ++calls;
        // The grid point's face is the side its normal leans to most.
        if (n[at.axis] * at.sign < 0.5f) sidesAgree = false;
        p += n * 0.05f;
        return Color(float(at.axis) / 2, 0, 0, 1);
    });
    EXPECT_EQ(size_t(calls), m->vertexCount());
    EXPECT_TRUE(sidesAgree);
    ASSERT_EQ(m->colors.size(), m->vertexCount());
    EXPECT_NEAR(m->bounds().size().x, 1.1f, 1e-4f);
    // Without a callback no colours are stored at all.
    EXPECT_TRUE(meshes::roundedBox({1, 1, 1}, 0.1f, 0.1f)->colors.empty());
}

TEST(MeshShapes, HemisphereIsAnOpenDomeOverItsRim) {
    auto m = meshes::hemisphere(0.5f, 20, 6);
    expectWellFormed(*m);
    // One vertex at the pole and six rings of 20. The pole takes a fan of 20 triangles, and each
    // of the five gaps between rings takes 20 quads.
    EXPECT_EQ(m->vertexCount(), 1u + 20u * 6u);
    EXPECT_EQ(m->triangleCount(), 20u + 2u * 20u * 5u);
    EXPECT_NEAR(m->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(m->bounds().size().x, 1.0f, 1e-3f);
    EXPECT_NEAR(m->bounds().size().y, 0.5f, 1e-5f);
    for (size_t i = 0; i < m->vertexCount(); ++i) {
        // The dome is centred on the origin, so a position also serves as the outward direction at
        // that vertex.
        EXPECT_GT(glm::dot(m->normals[i], m->positions[i]), 0.0f) << "normal " << i << " points inwards";
        EXPECT_NEAR(glm::length(m->positions[i]), 0.5f, 1e-5f);
    }
}

TEST(MeshShapes, ShadedDiscFacesTheCameraAndBlendsOutwards) {
    const Color centre(0, 0, 0, 1), middle(0, 0, 0, 0.5f), rim(0, 0, 0, 0);
    auto m = meshes::shadedDisc(centre, {{0.5f, middle}, {1.0f, rim}}, 16);
    // A centre and two rings of 16 vertices. The inner ring closes with a fan of 16 triangles and
    // the outer band adds 32, which makes 48.
    EXPECT_EQ(m->vertexCount(), 1u + 2u * 16u);
    EXPECT_EQ(m->triangleCount(), 16u * 3u);
    ASSERT_EQ(m->colors.size(), m->vertexCount());
    // Vertices are stored from the centre outwards, so index 1 is on the inner ring and the last
    // one is on the rim.
    EXPECT_EQ(m->colors[0], centre);
    EXPECT_EQ(m->colors[1], middle);
    EXPECT_EQ(m->colors.back(), rim);
    EXPECT_NEAR(m->bounds().size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(m->bounds().size().z, 0.0f, 1e-6f);
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        const auto& p = m->positions;
        Vec3 face = glm::cross(p[m->indices[i + 1]] - p[m->indices[i]], p[m->indices[i + 2]] - p[m->indices[i]]);
        ASSERT_LT(face.z, 0.0f) << "triangle " << i / 3 << " faces away from the camera";
    }
    // The uvs reach the rim only at the outer ring.
    EXPECT_NEAR(glm::length(m->uvs[1] - Vec2(0.5f)), 0.25f, 1e-5f);
    EXPECT_NEAR(glm::length(m->uvs.back() - Vec2(0.5f)), 0.5f, 1e-5f);
    // Without rings there is only a centre to work with, and the result is still a mesh, just one
    // with no triangles.
    EXPECT_EQ(meshes::shadedDisc(centre, {})->triangleCount(), 0u);
}

TEST(MeshShapes, BevelledPlateNarrowsToASharpLowerEdge) {
    std::vector<Vec2> upper, lower;
    // Both edges run from x = 0 to x = -1 in five points, which gives four spans along the plate.
    for (int i = 0; i <= 4; ++i) {
        upper.push_back({-0.25f * float(i), 1.0f});
        lower.push_back({-0.25f * float(i), 0.0f});
    }
    struct Case {
        float bevel, bevelStart;
    };
    // A bevel deeper than half the height stops at half of it.
    for (Case c : {Case{0.3f, 0.3f}, Case{5.0f, 0.5f}}) {
        SCOPED_TRACE(c.bevel);
        auto m = meshes::bevelledPlate(upper, lower, 0.1f, c.bevel, 0.25f);
        // Two faces with two strips of four quads, plus four quads on top, make 20 quads or 40
        // triangles.
        expectWellFormed(*m);
        // Two faces of flat and bevel quads, and the upper edge's quads.
        EXPECT_EQ(m->triangleCount(), (2u * 2u * 4u + 4u) * 2u);
        EXPECT_NEAR(m->bounds().size().x, 1.0f, 1e-5f);
        EXPECT_NEAR(m->bounds().size().y, 1.0f, 1e-5f);
        EXPECT_NEAR(m->bounds().size().z, 0.1f, 1e-5f);
        for (size_t i = 0; i < m->vertexCount(); ++i) {
            const Vec3& p = m->positions[i];
            if (p.y == 0.0f) {
                EXPECT_EQ(p.z, 0.0f) << "the lower edge is sharp";
            }
            // Vertices between the two edges can only lie where the bevel begins: at 0.3 for the
            // first case, and at 0.5 when the requested 5.0 is cut to half the height.
            if (p.y > 0.0f && p.y < 1.0f) {
                EXPECT_NEAR(p.y, c.bevelStart, 1e-5f);
            }
        }
    }
}

TEST(MeshShapes, TrianglesFollowTheirNormalsAndFlatOnesAreLeftOut) {
    Mesh m;
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(2, 0, 0)})
        meshes::addVertex(m, p, {0, 0, -2}, {0, 0});
    // The normal was passed in with length 2, so addVertex must have normalised it.
    EXPECT_NEAR(m.normals[0].z, -1.0f, 1e-6f);
    meshes::addTriangleFacingNormals(m, 0, 1, 2);  // faces +z as given: turned round
    meshes::addTriangleFacingNormals(m, 0, 2, 1);
    meshes::addTriangleFacingNormals(m, 0, 1, 3);  // a line, no triangle
    // The first triangle was turned round, the second was kept as given, and the third added
    // nothing.
    ASSERT_EQ(m.indices, (std::vector<uint32_t>{0, 2, 1, 0, 2, 1}));

    Mesh q;
    // In the order given the corners face +z, against the requested normal, so the winding has to
    // be turned while each corner keeps its own uv.
    meshes::addFlatQuad(q, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, -1});
    expectWellFormed(q);
    EXPECT_EQ(q.triangleCount(), 2u);
    EXPECT_EQ(q.uvs[2], Vec2(1, 1));

    meshes::paintVertices(q, [](const Vec3& p) { return Color(p.x, p.y, 0, 1); });
    // The two triangles share their corners, so there are four vertices to paint and not six.
    ASSERT_EQ(q.colors.size(), 4u);
    EXPECT_EQ(q.colors[1], Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace eng
