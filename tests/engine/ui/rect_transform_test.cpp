// Anchors, pivots and sizes of UI rectangles, and canvas scaling to the screen.
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using uitest::element;

namespace {

// Checks how anchors, pivot, size delta and anchored position turn into rectangles on screen, and
// how writes to a world position or an edge turn back into those values. World rects are in screen
// pixels from the bottom left, while the layout values are in canvas units, so the canvas scale
// lies between the two. Tests that change the screen size step the engine before reading results.
// Edits to a rectangle itself are read back at once, without a step.
class RectLayout : public uitest::UiTest {};

TEST_F(RectLayout, ReferenceLayoutKeepsProportionsOnOtherScreens) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    // All three screens share the 720x1280 shape, so width and height give the same scale and the
    // blend between them plays no part.
    for (Case c : {Case{{720, 1280}, 1.0f}, Case{{360, 640}, 0.5f}, Case{{1080, 1920}, 1.5f}}) {
        SCOPED_TRACE(c.screen.x);
        platform->setScreenSize(c.screen);
        Ref<SceneObject> topBar, corner, stretch;
        build([&] {
            auto canvas = Canvas::create();
            // A bar across the top, 100 high.
            topBar = element("Top", canvas->objectRef(), {0, 0}, {0, 100});
            auto& t = RectTransform::require(*topBar);
            // With the anchors stretched in x, the size delta is added to the anchor span: a delta
            // of 0 means full width, while 100 remains the plain height because the y anchors
            // coincide.
            t.setAnchors({0, 1}, {1, 1});
            t.setPivot({0.5f, 1});
            t.setAnchoredPosition({0, 0});
            // A 100x100 square 20 in from the bottom left corner.
            corner = element("Corner", canvas->objectRef(), {0, 0}, {100, 100});
            auto& k = RectTransform::require(*corner);
            k.setAnchors({0, 0}, {0, 0});
            k.setPivot({0, 0});
            k.setAnchoredPosition({20, 20});
            // Full screen less a 10 margin.
            stretch = element("Stretch", canvas->objectRef(), {0, 0}, {-20, -20});
            RectTransform::require(*stretch).setAnchors({0, 0}, {1, 1});
        });
        engine->step();
        float s = c.scale;
        // On the 360x640 screen this is {0, 590, 360, 50}: y is the bar's bottom edge, not its
        // top.
        EXPECT_EQ(RectTransform::require(*topBar).worldRect(), (Rect{0, c.screen.y - 100 * s, c.screen.x, 100 * s}));
        EXPECT_EQ(RectTransform::require(*corner).worldRect(), (Rect{20 * s, 20 * s, 100 * s, 100 * s}));
        // A size delta of -20 around a centred pivot takes 10 units off each side, which is 5
        // pixels at half scale.
        EXPECT_EQ(RectTransform::require(*stretch).worldRect(),
                  (Rect{10 * s, 10 * s, c.screen.x - 20 * s, c.screen.y - 20 * s}));
        // The transform's world position is the pivot on screen.
        Vec3 p = corner->transform().position();
        EXPECT_FLOAT_EQ(p.x, 20 * s);
        EXPECT_FLOAT_EQ(p.y, 20 * s);
    }
}

TEST_F(RectLayout, MatchBlendsWidthAndHeightInLogSpace) {
    build([] {});
    // The canvas is a plain local object here, since the scale is worked out from its fields and
    // the given size alone.
    Canvas c;
    // A wider screen than the reference: 720x960.
    c.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c.scaleFor({720, 960}), 1.0f);
    c.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c.scaleFor({720, 960}), 0.75f);
    c.matchWidthOrHeight = 0.5f;
    // The width ratio is 1 and the height ratio 960 / 1280 = 0.75. Halfway between their
    // logarithms is the square root of 0.75, about 0.866; a plain average would give 0.875 and
    // fail the tolerance.
    EXPECT_NEAR(c.scaleFor({720, 960}), std::sqrt(0.75f), 1e-6f);
    c.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    c.constantScaleFactor = 2;
    EXPECT_FLOAT_EQ(c.scaleFor({720, 960}), 2.0f);
}

TEST_F(RectLayout, WorldPositionSetByCodeShowsInAnchoredPosition) {
    Ref<SceneObject> follower;
    build([&] {
        auto canvas = Canvas::create();
        auto panel = element("Panel", canvas->objectRef(), {100, 0}, {300, 300});
        follower = element("Follower", panel, {0, 0}, {50, 50});
    });
    platform->setScreenSize({360, 640});
    // This step brings the canvas to half scale before the position is written, because the
    // conversion to canvas units depends on it.
    engine->step();
    follower->transform().setPosition({50, 60, 0});
    auto& rt = RectTransform::require(*follower);
    // Canvas units: half-scale, centre at (180, 320); the panel sits 100 units right.
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, (50 - 180) * 2.0f - 100);
    // x comes to -130 * 2 - 100 = -360 and y to -260 * 2 = -520.
    EXPECT_FLOAT_EQ(rt.anchoredPosition().y, (60 - 320) * 2.0f);
    engine->step();  // layout passes keep the placement
    EXPECT_FLOAT_EQ(follower->transform().position().x, 50);
    EXPECT_FLOAT_EQ(follower->transform().position().y, 60);
}

TEST_F(RectLayout, SizesWithStretchedAnchorsAndReshapingKeepsChildren) {
    Ref<SceneObject> parent, child, grand;
    build([&] {
        auto canvas = Canvas::create();
        parent = element("P", canvas->objectRef(), {0, 0}, {400, 200});
        child = element("C", parent, {0, 0}, {0, 0});
        // The child covers the left half of its parent at full height, so a zero size delta gives
        // 200x200.
        RectTransform::require(*child).setAnchors({0, 0}, {0.5f, 1});
        grand = element("G", child, {0, 0}, {10, 10});
        auto& g = RectTransform::require(*grand);
        g.setAnchors({1, 1}, {1, 1});
        g.setAnchoredPosition({-5, -5});
    });
    auto& p = RectTransform::require(*parent);
    auto& c = RectTransform::require(*child);
    auto& g = RectTransform::require(*grand);
    EXPECT_EQ(c.size(), Vec2(200, 200));
    c.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    // The anchor span stays 200 wide, so a width of 150 is stored as a delta of 150 - 200 = -50.
    EXPECT_EQ(c.sizeDelta(), Vec2(-50, 0));
    EXPECT_EQ(c.size(), Vec2(150, 200));

    p.setSizeDelta({800, 100});
    // The span follows the parent to 400x100 and the stored delta of -50 still applies, giving
    // 350.
    EXPECT_EQ(c.size(), Vec2(350, 100));
    EXPECT_EQ(g.anchoredPosition(), Vec2(-5, -5));
    // The grandchild stays 5 in from the child's top-right corner.
    Rect cr = c.worldRect(), gr = g.worldRect();
    EXPECT_FLOAT_EQ(gr.x + gr.width / 2, cr.x + cr.width - 5);
    EXPECT_FLOAT_EQ(gr.y + gr.height / 2, cr.y + cr.height - 5);

    // Moving one edge leaves the other where it was.
    Vec2 maxBefore = c.offsetMax();
    c.setOffsetMin({10, 20});
    EXPECT_EQ(c.offsetMin(), Vec2(10, 20));
    EXPECT_NEAR(c.offsetMax().x, maxBefore.x, 1e-4f);
    EXPECT_NEAR(c.offsetMax().y, maxBefore.y, 1e-4f);
    // The child's lower anchor is the parent's bottom-left corner, so an offset of 10 is a
    // distance from the parent's left edge at canvas scale 1.
    EXPECT_NEAR(c.worldRect().x, p.worldRect().x + 10, 1e-3f);

    // Rotation and scale reach corners and hit tests.
    p.transform().setLocalEulerAngles({0, 0, 90});
    p.transform().setLocalScale({0.5f, 0.5f, 1});
    Rect pr = p.worldRect();
    // The 800x100 parent is halved to 400x50 and then turned on its side; the world rect is the
    // upright box around it.
    EXPECT_NEAR(pr.width, 50, 1e-3f);
    EXPECT_NEAR(pr.height, 400, 1e-3f);
    Vec2 centre = pr.center();
    // The two probes tell a turned rectangle from an unturned one: its half-extents are now 25
    // across and 200 up, where without the turn they would be 200 and 25.
    EXPECT_TRUE(p.containsWorldPoint(centre + Vec2(0, 190)));
    EXPECT_FALSE(p.containsWorldPoint(centre + Vec2(40, 0)));
    p.transform().setLocalScale({0, 0, 1});
    // With x and y flattened to zero there is no area left, so even the centre is not a hit.
    EXPECT_FALSE(p.containsWorldPoint(centre));
}

}  // namespace
