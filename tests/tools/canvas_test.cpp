// Anti-aliased filling, compositing and the signed distances of the drawing shapes.
#include "tools/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/shapes.h"

namespace {
using namespace media;

TEST(Canvas, FillCoversTheShapeWithSmoothEdges) {
    Canvas c(40, 40);
    c.fill(circle({20, 20}, 12), hex(0xFF0000));
    EXPECT_FLOAT_EQ(c.at(20, 20).a, 1);
    EXPECT_FLOAT_EQ(c.at(1, 1).a, 0);
    // The total coverage is the disc's area, so the edge pixels carry exactly their share.
    double area = 0;
    int partial = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            float a = c.at(x, y).a;
            area += a;
            partial += a > 0.02f && a < 0.98f;
        }
    EXPECT_NEAR(area, std::numbers::pi * 144, 144 * 0.02);
    EXPECT_GT(partial, 40);
}

TEST(Canvas, CompositesOverInStraightAlpha) {
    Canvas c(4, 4);
    Shape all = rect({0, 0, 4, 4});
    c.fill(all, hex(0x0000FF));
    c.fill(all, hex(0xFF0000, 0.5f));
    Rgba p = c.at(1, 1);
    EXPECT_NEAR(p.r, 0.5f, 1e-5);
    EXPECT_NEAR(p.b, 0.5f, 1e-5);
    EXPECT_NEAR(p.a, 1, 1e-5);

    // Over a transparent pixel the colour is kept as it is, only the alpha is partial.
    Canvas clear(4, 4);
    clear.fill(all, hex(0x00FF00, 0.25f));
    EXPECT_NEAR(clear.at(0, 0).g, 1, 1e-5);
    EXPECT_NEAR(clear.at(0, 0).a, 0.25f, 1e-5);
    auto bytes = clear.rgba8();
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[3], 64);
}

TEST(Canvas, PasteAndClipKeepPositions) {
    Canvas small(2, 2);
    small.fill(rect({0, 0, 2, 2}), hex(0xFFFFFF));
    Canvas c(6, 6);
    c.paste(small, 3, 1);
    EXPECT_FLOAT_EQ(c.at(3, 1).a, 1);
    EXPECT_FLOAT_EQ(c.at(4, 2).a, 1);
    EXPECT_FLOAT_EQ(c.at(2, 1).a, 0);
    EXPECT_FLOAT_EQ(c.at(5, 3).a, 0);
    c.clip(rect({0, 0, 4, 6}));
    EXPECT_FLOAT_EQ(c.at(3, 1).a, 1);
    EXPECT_FLOAT_EQ(c.at(4, 1).a, 0);
}

TEST(Shapes, InsideIsNegativeOutsideIsPositive) {
    struct Case {
        const char* what;
        Shape shape;
        Vec inside, outside;
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {
        {"circle", circle({10, 10}, 5), {12, 12}, {16, 10}},
        {"ellipse", ellipse({10, 10}, 8, 3), {16, 10}, {10, 14}},
        {"rounded rectangle corner", roundRect({0, 0, 10, 10}, 4), {5, 5}, {0.3f, 0.3f}},
        {"concave polygon notch", polygon({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {0, 4}}), {8, 8}, {2, 8}},
        {"star between tips", star({0, 0}, 10, 4, 5), {0, -8}, {5, -5}},
        {"heart cleft", heart({0, 0}, 20), {-4, -3}, {0, -7}},
        {"ring centre", ring({0, 0}, 8, 2), {8, 0}, {0, 0}},
        {"arc gap", arc({0, 0}, 8, 2, 0, pi), {0, 8}, {0, -8}},
        {"subtracted hole", subtract(circle({0, 0}, 10), circle({0, 0}, 4)), {7, 0}, {1, 0}},
        {"turned bar", turned(rect({-10, -1, 10, 1}), {0, 0}, pi / 2), {0, 8}, {8, 0}},
        {"moved circle", moved(circle({0, 0}, 2), {10, 0}), {10, 1}, {0, 0}},
        {"capsule end", capsule({0, 0}, {10, 0}, 4), {11.5f, 0}, {13, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_LT(c.shape.sdf(c.inside), 0) << c.what;
        EXPECT_GT(c.shape.sdf(c.outside), 0) << c.what;
        // Filling only visits the bounds, so a point inside must lie within them.
        EXPECT_TRUE(c.inside.x >= c.shape.box.x0 && c.inside.x <= c.shape.box.x1 && c.inside.y >= c.shape.box.y0 &&
                    c.inside.y <= c.shape.box.y1)
            << c.what;
    }
}

TEST(Shapes, DistancesArePixelsSoEdgesStaySharp) {
    // One pixel out from the edge the distance is one, whatever the shape is built from.
    EXPECT_NEAR(circle({0, 0}, 10).sdf({11, 0}), 1, 1e-4);
    EXPECT_NEAR(roundRect({0, 0, 10, 10}, 2).sdf({5, -1}), 1, 1e-4);
    EXPECT_NEAR(polygon({{0, 0}, {10, 0}, {10, 10}}).sdf({5, -1}), 1, 1e-4);
    EXPECT_NEAR(inflate(circle({0, 0}, 10), 3).sdf({14, 0}), 1, 1e-4);
    EXPECT_NEAR(outline(circle({0, 0}, 10), 2).sdf({10, 0}), -1, 1e-4);
}

}  // namespace
