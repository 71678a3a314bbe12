// Closed 2D outlines: area and direction, containment of concave shapes, distance to the edge.
#include "engine/render/polygon2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

TEST(Polygon2d, RadialOutlinesRunCounterClockwiseAndMakeCounterClockwiseTurnsOthers) {
    auto circle = polygon2d::radial(256, [](float) { return 2.0f; });
    ASSERT_EQ(circle.size(), 256u);
    EXPECT_NEAR(circle[0].x, 2.0f, 1e-6f);
    EXPECT_NEAR(polygon2d::signedArea(circle), glm::pi<float>() * 4, 0.01f);

    std::vector<Vec2> clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_FLOAT_EQ(polygon2d::signedArea(clockwise), -1.0f);
    polygon2d::makeCounterClockwise(clockwise);
    EXPECT_FLOAT_EQ(polygon2d::signedArea(clockwise), 1.0f);
    polygon2d::makeCounterClockwise(clockwise);
    EXPECT_FLOAT_EQ(polygon2d::signedArea(clockwise), 1.0f);
}

TEST(Polygon2d, ContainsAndEdgeDistanceHoldForConcaveOutlines) {
    // An L: the square (0..2)^2 without its upper right quarter.
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    struct Case {
        Vec2 p;
        bool inside;
        float distance;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, true, 0.5f},
        {{1.5f, 0.5f}, true, 0.5f},
        {{0.5f, 1.5f}, true, 0.5f},
        {{1.5f, 1.5f}, false, 0.5f},
        {{3.0f, 0.5f}, false, 1.0f},
        {{0.9f, 0.9f}, true, std::sqrt(0.02f)},
        {{-1.0f, -1.0f}, false, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(polygon2d::contains(ell, c.p), c.inside);
        EXPECT_NEAR(polygon2d::edgeDistance(ell, c.p), c.distance, 1e-5f);
    }
    // A repeated corner is no edge of its own and no trouble.
    const std::vector<Vec2> repeated{{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_NEAR(polygon2d::edgeDistance(repeated, {1, 0.5f}), 0.5f, 1e-6f);
    EXPECT_FALSE(polygon2d::contains({}, {0, 0}));
}

}  // namespace
}  // namespace eng
