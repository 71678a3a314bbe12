// A rect mask: what lies under it is drawn, and takes presses, only inside its rectangle, and
// masks and scroll views around one element overlap.
#include "engine/ui/rect_mask.h"

#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using uitest::element;
using uitest::image;

namespace {

class Masking : public uitest::UiTest {
protected:
    Ref<SceneObject> mask, inside;

    // A 200x200 mask in the middle of the screen; an image under it twice as wide, reaching
    // past its right edge.
    void SetUp() override {
        build([&] {
            auto canvas = Canvas::create();
            mask = element("Mask", canvas->objectRef(), {0, 0}, {200, 200});
            mask->addComponent<RectMask>();
            inside = image("Wide", mask, {100, 0}, {400, 100})->objectRef();
        });
        engine->step();
    }
    Rect maskRect() { return RectTransform::require(*mask).worldRect(); }
};

TEST_F(Masking, DrawsAndTakesPressesOnlyInsideTheMask) {
    auto clip = clipRectOf(*inside);
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, maskRect());
    const Vec2 centre = maskRect().center();
    EXPECT_EQ(ui->raycast(*engine, centre + Vec2(50, 0)).get(), inside.get());
    EXPECT_FALSE(ui->raycast(*engine, centre + Vec2(150, 0))) << "a press past the mask's edge";
    // Switched off, it clips nothing.
    mask->getComponent<RectMask>()->setEnabled(false);
    EXPECT_FALSE(clipRectOf(*inside));
    EXPECT_EQ(ui->raycast(*engine, centre + Vec2(150, 0)).get(), inside.get());
}

TEST_F(Masking, AScrollViewAroundTheMaskClipsToWhereBothOverlap) {
    auto view = element("View", mask->transform().parent()->self(), {-100, 0}, {200, 200});
    view->addComponent<ScrollRect>();
    mask->transform().setParent(view.get(), true);
    auto clip = clipRectOf(*inside);
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, maskRect().intersection(RectTransform::require(*view).worldRect()));
    EXPECT_NEAR(clip->width, 100, 0.01f);
}

}  // namespace
