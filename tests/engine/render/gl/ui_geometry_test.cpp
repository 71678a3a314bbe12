// UI image triangles: rotation follows the corners, fills cut the right part, nine-slice borders
// keep their pixel size, radial fills cover their share of the rect.
#include "engine/render/gl/ui_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace eng;

namespace {

UiDrawCommand rectCommand(float x, float y, float w, float h) {
    UiDrawCommand c;
    c.corners = {Vec2{x, y}, Vec2{x, y + h}, Vec2{x + w, y + h}, Vec2{x + w, y}};
    c.rect = {x, y, w, h};
    return c;
}

float area(const std::vector<UiVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

Vec4 extent(const std::vector<UiVertex>& v) {
    Vec4 e{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& p : v)
        e = {std::min(e.x, p.position.x), std::min(e.y, p.position.y), std::max(e.z, p.position.x),
             std::max(e.w, p.position.y)};
    return e;
}

}  // namespace

TEST(UiGeometry, SimpleImagesFollowRotatedCornersAndCarryColourAndGrey) {
    UiDrawCommand c;
    // A 40 x 20 rect turned 90 degrees about (100, 100).
    c.corners = {Vec2{110, 80}, Vec2{90, 80}, Vec2{90, 120}, Vec2{110, 120}};
    std::vector<UiVertex> v;
    appendImage(v, c, {0, 0}, {1, 0.5f, 0, 1}, true);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(extent(v), Vec4(90, 80, 110, 120));
    EXPECT_FLOAT_EQ(area(v), 800);
    // uv (0, 0) sits at the bottom-left corner, wherever that went.
    EXPECT_EQ(v[0].position, Vec2(110, 80));
    EXPECT_EQ(v[0].uv, Vec2(0, 0));
    EXPECT_EQ(v[0].color, (std::array<uint8_t, 4>{255, 128, 0, 255}));
    EXPECT_EQ(v[0].mode[1], 255);
}

TEST(UiGeometry, FilledImagesCoverTheirShare) {
    struct Case {
        Image::FillMethod method;
        float fill;
        Vec4 extent;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0.25f, {0, 0, 25, 50}}, {Image::FillMethod::Vertical, 0.5f, {0, 0, 100, 25}},
        {Image::FillMethod::Radial360, 0.5f, {0, 0, 50, 50}},  // clockwise from the bottom: the left half
        {Image::FillMethod::Radial360, 0.3f, {0, 0, 50, 50}},   {Image::FillMethod::Radial360, 1.0f, {0, 0, 100, 50}},
    };
    for (const auto& c : cases) {
        UiDrawCommand cmd = rectCommand(0, 0, 100, 50);
        cmd.imageType = Image::Type::Filled;
        cmd.fillMethod = c.method;
        cmd.fillAmount = c.fill;
        std::vector<UiVertex> v;
        appendImage(v, cmd, {64, 64}, Color::white(), false);
        SCOPED_TRACE(static_cast<int>(c.method));
        SCOPED_TRACE(c.fill);
        if (c.method != Image::FillMethod::Radial360 || c.fill == 0.5f || c.fill == 1.0f) {
            EXPECT_NEAR(area(v), 5000 * c.fill, 1.0f);
        }
        const Vec4 e = extent(v);
        if (c.fill != 0.3f) {
            EXPECT_NEAR(e.x, c.extent.x, 1e-3);
            EXPECT_NEAR(e.z, c.extent.z, 1e-3);
            EXPECT_NEAR(e.w, c.extent.w, 1e-3);
        } else {
            // 30% of a turn from the bottom: past the bottom-left corner, not yet at the top.
            EXPECT_NEAR(e.x, 0, 1e-3);
            EXPECT_LT(e.w, 50.0f);
            EXPECT_GT(e.w, 25.0f);
        }
    }
    UiDrawCommand empty = rectCommand(0, 0, 100, 50);
    empty.imageType = Image::Type::Filled;
    empty.fillAmount = 0;
    std::vector<UiVertex> v;
    appendImage(v, empty, {64, 64}, Color::white(), false);
    EXPECT_TRUE(v.empty());
}

TEST(UiGeometry, SlicedBordersAreCanvasUnitsAtTheElementsScaleAndShrinkWhenTheyDoNotFit) {
    struct Case {
        float width;
        float unitScale;      // screen pixels per canvas unit
        float pixelsPerUnit;  // of the sprite
        float leftColumn;     // width of the left border column on screen
    } cases[] = {
        {200, 1, 1, 10}, {10, 1, 1, 5},   {200, 2, 1, 20},
        {200, 3, 2, 30}, {30, 2, 1, 15},  {200, 0.5f, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " wide at " + std::to_string(c.unitScale) + " px a unit, sprite at " +
                     std::to_string(c.pixelsPerUnit));
        auto sprite = std::make_shared<Sprite>();
        sprite->size = Vec2(30) * c.pixelsPerUnit;
        sprite->border = Vec4(10) * c.pixelsPerUnit;
        sprite->pixelsPerUnit = c.pixelsPerUnit;
        UiDrawCommand cmd = rectCommand(0, 0, c.width, 100);
        cmd.imageType = Image::Type::Sliced;
        cmd.sprite = sprite;
        cmd.unitScale = Vec2(c.unitScale);
        std::vector<UiVertex> v;
        appendImage(v, cmd, sprite->size, Color::white(), false);
        EXPECT_NEAR(area(v), c.width * 100, 0.5f);
        // The first quad is the bottom-left corner piece, textured with the sprite's corner.
        EXPECT_NEAR(extent({v.begin(), v.begin() + 6}).z, c.leftColumn, 1e-3);
        EXPECT_NEAR(v[2].uv.x, 1.0f / 3.0f, 1e-5);
    }
}

TEST(UiGeometry, PreserveAspectFitsTheSpriteInsideTheRect) {
    UiDrawCommand cmd = rectCommand(0, 0, 200, 100);
    cmd.preserveAspect = true;
    std::vector<UiVertex> v;
    appendImage(v, cmd, {50, 50}, Color::white(), false);
    EXPECT_EQ(extent(v), Vec4(50, 0, 150, 100));
}
