// The scroll view: content follows vertical drags, stays inside its bounds, coasts after release.
#include "engine/ui/scroll_rect.h"

#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using uitest::element;
using uitest::image;

namespace {

class Scrolling : public uitest::UiTest {
protected:
    Ref<ScrollRect> view;
    Ref<RectTransform> content;
    Ref<Button> rowButton;
    int clicks = 0;

    // A full-screen view over a 3000-high column of rows hanging from its top.
    void SetUp() override {
        build([&] {
            auto canvas = Canvas::create();
            auto v = image("View", canvas->objectRef(), {0, 0}, {720, 1280});
            view = v->object().addComponent<ScrollRect>();
            view->inertia = false;
            auto c = element("Content", v->objectRef(), {0, 0}, {720, 3000});
            auto& rt = RectTransform::require(*c);
            rt.setAnchors({0, 1}, {1, 1});
            rt.setPivot({0.5f, 1});
            rt.setSizeDelta({0, 3000});
            rt.setAnchoredPosition({0, 0});
            content = c->getComponent<RectTransform>();
            view->content = content;
            auto b = image("Row", c, {0, -100}, {600, 200});
            RectTransform::require(b->object()).setAnchors({0.5f, 1}, {0.5f, 1});
            RectTransform::require(b->object()).setAnchoredPosition({0, -100});
            rowButton = b->object().addComponent<Button>();
            rowButton->onClick.addListener([this] { ++clicks; });
        });
        engine->step();
    }

    void drag(Vec2 from, Vec2 to, int steps = 4) {
        down(from);
        engine->step();
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (float(i) / steps));
            engine->step();
        }
        up(to);
        engine->step();
    }
};

TEST_F(Scrolling, DragMovesContentVerticallyOnlyAndCancelsTheRowClick) {
    drag({360, 1180}, {300, 1480});  // starts on the row's button
    EXPECT_EQ(content->anchoredPosition(), Vec2(0, 300));
    EXPECT_EQ(clicks, 0);
    // The button went along with the content, up past the view's top edge, where it is hidden
    // and takes no taps; dragged back into view, a tap clicks it.
    tap({360, 1180 + 300});
    EXPECT_EQ(clicks, 0);
    drag({360, 1000}, {360, 800});
    tap({360, 1180 + 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, ContentStaysWithinItsBounds) {
    drag({360, 600}, {360, 400});  // pulling the top down: nothing above
    EXPECT_EQ(content->anchoredPosition().y, 0);
    drag({360, 100}, {360, 1270});
    drag({360, 100}, {360, 1270});
    EXPECT_EQ(content->anchoredPosition().y, 3000 - 1280);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
    view->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);

    // Switched off, the view ignores drags.
    view->setEnabled(false);
    drag({360, 100}, {360, 600});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(Scrolling, InertiaCoastsAndSlowsAfterAFlick) {
    view->inertia = true;
    drag({360, 100}, {360, 400}, 3);  // 100 px per frame
    float released = content->anchoredPosition().y;
    EXPECT_GT(view->velocity().y, 0);
    engine->runFrames(10);
    float after = content->anchoredPosition().y;
    EXPECT_GT(after, released);
    EXPECT_LT(after - released, 100 * 10);
    engine->runFrames(600);
    EXPECT_EQ(view->velocity(), Vec2(0, 0));
    // A press stops the coasting at once.
    view->setVerticalNormalizedPosition(1);
    drag({360, 100}, {360, 400}, 3);
    down({360, 640});
    engine->step();
    EXPECT_EQ(view->velocity(), Vec2(0, 0));
}

}  // namespace
