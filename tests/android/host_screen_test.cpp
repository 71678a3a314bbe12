// The host's screen reports reach the engine's safe area, in the game screen's pixels.
#include "android/app/src/main/cpp/host_screen.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/java/bridge.h"
#include "tests/android/call_keeper.h"

using namespace toyshelf::android;
using eng::ScreenInsets;

using android_tests::CallKeeper;

// Each row gives a window's insets and banner in window pixels, where the game sits in that
// window, and the insets and banner expected in game pixels. The bar beside the game is subtracted
// first and the rest is scaled. For "bars narrower than the insets", 120 - 90 = 30 stays at the
// bottom and 130 - 90 = 40 at the top.
TEST(HostScreen, InsetsBecomeTheGameScreensLessTheBarsBesideIt) {
    struct Case {
        const char* what;
        ScreenInsets window;
        float banner;
        ScreenPlacement placement;
        ScreenInsets system;
        float gameBanner;
    };
    const ScreenPlacement filled{{1080, 2340}, {0, 0}, {1080, 2340}};
    // A 9:24 phone: the game is cut to 9:22 with 90 px bars above and below.
    const ScreenPlacement tall{{1080, 2880}, {0, 90}, {1080, 2700}};
    // The same phones drawn at a third of their density: a game pixel covers three of the window's.
    const ScreenPlacement filledThird{{1080, 2340}, {0, 0}, {360, 780}, {1080, 2340}};
    // The offset of 90 stays in window pixels while the third member is in game pixels, so the bar
    // must come off before the division by three: (120 - 90) / 3 = 10 at the bottom, (150 - 90) /
    // 3 = 20 at the top.
    const ScreenPlacement tallThird{{1080, 2880}, {0, 90}, {360, 900}, {1080, 2700}};
    // The banner stands on top of the bottom inset, so a bar eats the inset first and then the
    // banner. In "banner partly on a bar", 40 + 150 = 190 less the bar's 90 leaves 100, all of it
    // banner.
    const Case cases[] = {
        {"nothing", {}, 0, filled, {}, 0},
        {"cut-out and gesture area", {.bottom = 48, .top = 120}, 0, filled, {.bottom = 48, .top = 120}, 0},
        {"banner on the gesture area", {.bottom = 48}, 150, filled, {.bottom = 48}, 150},
        {"bars wider than the insets", {.bottom = 48, .top = 80}, 0, tall, {}, 0},
        {"bars narrower than the insets", {.bottom = 120, .top = 130}, 0, tall, {.bottom = 30, .top = 40}, 0},
        {"banner partly on a bar", {.bottom = 40}, 150, tall, {}, 100},
        {"side cut-out", {.left = 100, .right = 30}, 0, filled, {.left = 100, .right = 30}, 0},
        {"banner and insets at a third", {.bottom = 48, .top = 120}, 150, filledThird, {.bottom = 16, .top = 40}, 50},
        {"bars and banner at a third", {.bottom = 120, .top = 150}, 150, tallThird, {.bottom = 10, .top = 20}, 50},
    };
    for (const auto& c : cases) {
        GameInsets got = gameInsets(c.window, c.banner, c.placement);
        EXPECT_EQ(got.system, c.system) << c.what;
        EXPECT_EQ(got.banner, c.gameBanner) << c.what;
    }
}

// CallKeeper hands over the listener's proxy, so the test calls it directly on its own thread and
// sees the result without an engine step.
TEST(HostScreen, ReportsSetTheEnginesInsetsAndOddOnesAreIgnored) {
    eng::Engine engine;
    CallKeeper bridge;
    listenForHostScreen(engine, bridge, [] { return ScreenPlacement{{1080, 2340}, {0, 0}, {1080, 2340}}; });
    ASSERT_EQ(bridge.calls, std::vector<std::string>{"Host.SetScreenListener"});
    ASSERT_TRUE(bridge.proxy);
    EXPECT_EQ(bridge.proxy->interfaceName(), "IScreenListener");

    // The second argument is the top inset, the fourth the bottom one and the fifth the banner
    // height, all in window pixels.
    bridge.proxy->invoke("InsetsChanged", {int32_t{0}, int32_t{120}, int32_t{0}, int32_t{48}, int32_t{150}});
    EXPECT_EQ(eng::screenInsets(engine).systemInsets(), (ScreenInsets{.bottom = 48, .top = 120}));
    EXPECT_EQ(eng::screenInsets(engine).bannerHeight(), 150);

    // One argument too few, a string among the integers, and an unknown method name. A report must
    // be dropped whole: applying part of the second would turn the banner to 0, and taking the
    // third would make it 1.
    bridge.proxy->invoke("InsetsChanged", {int32_t{0}, int32_t{120}, int32_t{0}, int32_t{48}});
    bridge.proxy->invoke("InsetsChanged", {int32_t{0}, std::string("x"), int32_t{0}, int32_t{0}, int32_t{0}});
    bridge.proxy->invoke("SomethingElse", {int32_t{1}, int32_t{1}, int32_t{1}, int32_t{1}, int32_t{1}});
    EXPECT_EQ(eng::screenInsets(engine).bannerHeight(), 150);

    // All zeros is a valid report, unlike the ones above, and clears both the insets and the
    // banner.
    bridge.proxy->invoke("InsetsChanged", {int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}});
    EXPECT_EQ(eng::screenInsets(engine).total(), ScreenInsets{});
}

TEST(HostScreen, TheLatestReportIsPlacedAgainWhenTheDrawingDensityChanges) {
    eng::Engine engine;
    CallKeeper bridge;
    ScreenPlacement placement{{1080, 2340}, {0, 0}, {1080, 2340}};
    // The placement is captured by reference, so the assignment further down is what the callback
    // returns on its next call.
    auto placeAgain = listenForHostScreen(engine, bridge, [&placement] { return placement; });
    placeAgain();  // before any report: nothing to place
    EXPECT_EQ(eng::screenInsets(engine).total(), ScreenInsets{});
    bridge.proxy->invoke("InsetsChanged", {int32_t{0}, int32_t{120}, int32_t{0}, int32_t{48}, int32_t{150}});
    // The game now draws 540 x 1170 pixels over the same window area, so one game pixel covers two
    // of the window's. The kept report must still be in window pixels for this to work: 48, 120
    // and 150 become 24, 60 and 75 with no new report from the host.
    placement = {{1080, 2340}, {0, 0}, {540, 1170}, {1080, 2340}};
    placeAgain();
    EXPECT_EQ(eng::screenInsets(engine).systemInsets(), (ScreenInsets{.bottom = 24, .top = 60}));
    EXPECT_EQ(eng::screenInsets(engine).bannerHeight(), 75);
}
