// Match three on the shapes phones have: items come to rest where the player sees them, clear of
// the level caption, and the bar follows its marker when the screen changes size.
#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "engine/ui/rect_transform.h"
#include "tests/games/match_three/match_three_fixture.h"

namespace {

class MatchThreeScreenTest : public MatchThreeTest {
protected:
    eng::Rect caption() { return eng::RectTransform::require(*named("LevelBanner")).worldRect(); }
};

}  // namespace

TEST_F(MatchThreeScreenTest, ItemsRestInViewAndClearOfTheLevelCaptionOverManySeeds) {
    const eng::Vec2 shapes[] = {{720, 1280}, {480, 800}, {720, 1560}};
    for (eng::Vec2 shape : shapes) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y << " seed " << seed);
            stopApp();
            screenSize_ = shape;
            startApp("");
            engine().random().seed(seed);
            load();
            waitForLevel();
            eng::Rect banner = caption();
            for (auto& item : items()) {
                eng::Vec2 p = screenOf(item);
                EXPECT_GT(p.x, 0);
                EXPECT_LT(p.x, shape.x);
                EXPECT_GT(p.y, 0);
                // Its centre, and a little room for its size, below the caption.
                EXPECT_LT(p.y + 0.03f * shape.y, banner.y) << "under the caption at " << p.x << "," << p.y;
            }
        }
    }
}

TEST_F(MatchThreeScreenTest, TheBarFollowsItsMarkerWhenTheScreenChangesSize) {
    load();
    engine().runFrames(2);
    auto marker = named("GridUI");
    // The tray stands a little above the floor the marker is cast onto.
    auto barPoint = [&] { return screenOf(bar().objectRef()); };
    EXPECT_NEAR(barPoint().y, screenOfUi(marker).y, 30.0f);

    for (eng::Vec2 shape : {eng::Vec2{720, 1560}, eng::Vec2{480, 800}}) {
        static_cast<eng::NullPlatform&>(engine().platform()).setScreenSize(shape);
        engine().runFrames(2);
        EXPECT_NEAR(barPoint().x, screenOfUi(marker).x, 2.0f);
        EXPECT_NEAR(barPoint().y, screenOfUi(marker).y, 30.0f);
    }
}
