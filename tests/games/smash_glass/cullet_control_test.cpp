// Playing the smash glass: cracks and their fading, the toggles, the video button and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "services/audio_manager.h"
#include "services/vibrate.h"
#include "smash_glass_fixture.h"
#include "storage/pref_keys.h"

namespace {
int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}
}  // namespace

TEST_F(SmashGlassTest, StartReportsEnteringAndTheHintBreathes) {
    auto& c = control();
    auto ev = events();
    // The capture starts with the scene: entering is the first event.
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev[0], "砸玻璃-进入游戏");
    EXPECT_TRUE(log().contains("init+++++++++++++"));
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_TRUE(c.tips->activeSelf());
    EXPECT_FALSE(gray(c.btnAudio).isGray);
    EXPECT_FALSE(gray(c.btnVibrate).isGray);
    EXPECT_EQ(c.clickCount(), 0);

    // 0.5 s out to 1.2, 0.5 s back, and out again (two frames ran with the start).
    std::vector<float> at;
    for (int k : {28, 30, 30}) {
        engine().runFrames(k);
        at.push_back(c.tips->transform().localScale().x);
    }
    EXPECT_NEAR(at[0], 1.2f, 0.02f);
    EXPECT_NEAR(at[1], 1.0f, 0.02f);
    EXPECT_NEAR(at[2], 1.2f, 0.02f);
}

TEST_P(SmashGlassAtSize, ATapLeavesACrackAtThePointerWithSoundVibrationAndCount) {
    auto& c = control();
    eng::Vec2 p = glass({-120, 80});
    tap(p);
    EXPECT_EQ(c.clickCount(), 1);
    EXPECT_FALSE(c.tips->activeSelf());
    EXPECT_EQ(count(events(), "砸玻璃-点击次数:1"), 1);
    EXPECT_EQ(sounds("glassbreak"), 1);
    EXPECT_EQ(vibrations(), std::vector<int>{100});

    auto list = cracks();
    ASSERT_EQ(list.size(), 1u);
    auto crack = list[0];
    EXPECT_EQ(crack->transform().parent(), c.culletParent.get());
    eng::Vec3 at = crack->transform().position();
    EXPECT_NEAR(at.x, p.x, 0.01f);
    EXPECT_NEAR(at.y, p.y, 0.01f);
    EXPECT_NEAR(at.z, 0.0f, 0.01f);
    // A turn about z only, and one size factor on all axes.
    eng::Vec3 s = crack->transform().localScale();
    EXPECT_GE(s.x, 0.8f);
    EXPECT_LE(s.x, 1.5f);
    EXPECT_FLOAT_EQ(s.y, s.x);
    EXPECT_FLOAT_EQ(s.z, s.x);
    eng::Vec3 e = crack->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 0.01f);
    EXPECT_NEAR(e.y, 0.0f, 0.01f);

    // Whole for half a second, fading over the next one and a half, gone at two.
    auto image = crack->getComponent<eng::Image>();
    engine().runFrames(25);  // 0.45 s since the tap
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    engine().runFrames(45);  // 1.2 s
    EXPECT_GT(image->alpha(), 0.05f);
    EXPECT_LT(image->alpha(), 0.95f);
    engine().runFrames(40);  // 1.87 s
    EXPECT_EQ(cracks().size(), 1u);
    engine().runFrames(12);  // 2.07 s
    EXPECT_TRUE(cracks().empty());
    EXPECT_FALSE(crack);
}

// A crack struck by the pane's corner is drawn only inside the pane, its splinters too: none
// spills past the frame onto the backdrop or is cut by the screen's edges.
TEST_P(SmashGlassAtSize, ACrackByThePanesCornerIsClippedToThePane) {
    const eng::Rect pane = eng::RectTransform::require(*named("Glass")).worldRect();
    tap({pane.x + 12, pane.y + pane.height - 12});
    auto list = cracks();
    ASSERT_EQ(list.size(), 1u);
    std::vector<eng::SceneObject*> drawn{list[0].get()};
    for (auto* shard : list[0]->transform().children()) drawn.push_back(shard);
    for (auto* o : drawn) {
        SCOPED_TRACE(o->name());
        ASSERT_TRUE(o->getComponent<eng::Image>());
        auto clip = eng::clipRectOf(*o);
        ASSERT_TRUE(clip) << "drawn unclipped";
        EXPECT_NEAR(clip->x, pane.x, 0.5f);
        EXPECT_NEAR(clip->y, pane.y, 0.5f);
        EXPECT_NEAR(clip->width, pane.width, 0.5f);
        EXPECT_NEAR(clip->height, pane.height, 0.5f);
    }
}

TEST_F(SmashGlassTest, TurnsAreWholeDegreesAndSizesStayInRange) {
    auto& c = control();
    std::vector<float> sizes;
    for (int i = 0; i < 14; ++i) {
        tap(glass({float(i % 5 - 2) * 100, float(i % 7 - 3) * 120}));
        auto crack = cracks().back();
        float z = crack->transform().localEulerAngles().z;
        EXPECT_GE(z, 0.0f);
        EXPECT_LT(z, 360.0f);
        EXPECT_NEAR(z, std::round(z), 0.02f) << z;
        float s = crack->transform().localScale().x;
        EXPECT_GE(s, 0.8f - 1e-5f);
        EXPECT_LE(s, 1.5f + 1e-5f);
        sizes.push_back(s);
    }
    // Drawn, not fixed.
    EXPECT_GT(*std::max_element(sizes.begin(), sizes.end()) - *std::min_element(sizes.begin(), sizes.end()), 0.1f);
    EXPECT_EQ(c.clickCount(), 14);
    EXPECT_FALSE(c.btnVideo->activeSelf());
}

TEST_F(SmashGlassTest, RapidTapsAtOneSpotOverlapAndEachGoesTwoSecondsAfterItsOwnTap) {
    eng::Vec2 p = glass();
    // Three taps 0.5 s apart (a tap is two frames).
    for (int i = 0; i < 3; ++i) {
        tap(p);
        engine().runFrames(28);
    }
    EXPECT_EQ(cracks().size(), 3u);
    EXPECT_EQ(sounds("glassbreak"), 3);
    // The first goes at 2.0 s, the second at 2.5, the third at 3.0: look at 2.25, 2.75 and 3.25.
    engine().runFrames(15);
    std::vector<size_t> left;
    for (int i = 0; i < 3; ++i) {
        engine().runFrames(30);
        left.push_back(cracks().size());
    }
    EXPECT_EQ(left, (std::vector<size_t>{2, 1, 0}));
}

TEST_F(SmashGlassTest, TheFifteenthTapCracksAndBringsTheVideoButtonThatBlocksUntilAVideoSucceeds) {
    auto& c = control();
    tapGlass(14);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    tapGlass(1);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_EQ(c.clickCount(), 15);
    EXPECT_EQ(count(events(), "砸玻璃-点击次数:15"), 1);
    EXPECT_EQ(sounds("glassbreak"), 15);
    size_t crackCount = cracks().size();
    EXPECT_GE(crackCount, 1u);

    // Blocked: no crack, no count, no event, no sound; the toggles do nothing and play nothing.
    journal().clear();
    tapGlass(3);
    tapUi(c.btnAudio);
    tapUi(c.btnVibrate);
    EXPECT_EQ(c.clickCount(), 15);
    EXPECT_EQ(cracks().size(), crackCount);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(journal().ofKind("sound").empty());
    EXPECT_TRUE(vibrations().empty());
    EXPECT_FALSE(gray(c.btnAudio).isGray);
    EXPECT_FALSE(gray(c.btnVibrate).isGray);

    // A failed video keeps the block.
    tapUi(c.btnVideo);
    EXPECT_EQ(videoRequests(), 1);
    ASSERT_TRUE(host().answerVideo(false));
    engine().runFrames(2);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    tapGlass(1);
    EXPECT_EQ(c.clickCount(), 15);

    tapUi(c.btnVideo);
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_EQ(events(), (std::vector<std::string>{"砸玻璃-Continue-观看视频", "砸玻璃-Continue-观看视频",
                                                  "砸玻璃-Continue-观看视频完成"}));

    // The count goes on; the next button comes with the thirtieth tap.
    tapGlass(1);
    EXPECT_EQ(c.clickCount(), 16);
    EXPECT_EQ(count(events(), "砸玻璃-点击次数:16"), 1);
    tapGlass(13);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    tapGlass(1);
    EXPECT_EQ(c.clickCount(), 30);
    EXPECT_TRUE(c.btnVideo->activeSelf());
}

TEST_F(SmashGlassTest, TheToysTogglesSilenceTheCrackAndStopTheBuzzAndAlwaysPop) {
    auto& c = control();
    auto audioMask = c.btnAudio->transform().find("Mask");
    ASSERT_TRUE(audioMask);
    tapUi(c.btnAudio);
    EXPECT_TRUE(gray(c.btnAudio).isGray);
    EXPECT_TRUE(audioMask->activeSelf());
    EXPECT_EQ(sounds("pop"), 1);
    tap(glass());
    EXPECT_EQ(cracks().size(), 1u);
    EXPECT_EQ(sounds("glassbreak"), 0);
    EXPECT_EQ(vibrations(), std::vector<int>{100});

    tapUi(c.btnVibrate);
    EXPECT_TRUE(gray(c.btnVibrate).isGray);
    EXPECT_EQ(sounds("pop"), 2);
    tap(glass({50, 50}));
    EXPECT_EQ(cracks().size(), 2u);
    EXPECT_EQ(vibrations().size(), 1u);
    EXPECT_EQ(c.clickCount(), 2);

    // Both on again.
    tapUi(c.btnAudio);
    tapUi(c.btnVibrate);
    EXPECT_EQ(sounds("pop"), 4);
    EXPECT_FALSE(audioMask->activeSelf());
    tap(glass());
    EXPECT_EQ(sounds("glassbreak"), 1);
    EXPECT_EQ(vibrations().size(), 2u);
    // The toy's toggles leave the game-wide switches alone.
    EXPECT_FALSE(engine().prefs().hasKey(storage::PrefKeys::Effect));
    EXPECT_FALSE(engine().prefs().hasKey(storage::PrefKeys::Vibrate));
}

TEST_F(SmashGlassTest, TheGameWideSwitchesStillGateSoundAndVibration) {
    AudioManager::onEffect(false);
    Vibrate::onVibrate(false);
    tap(glass());
    EXPECT_EQ(cracks().size(), 1u);
    EXPECT_EQ(sounds("glassbreak"), 0);
    EXPECT_TRUE(vibrations().empty());
    EXPECT_EQ(control().clickCount(), 1);
}

TEST_F(SmashGlassTest, TheIdleTimeoutBringsTheButtonOnceAndChangesNothingWhileItIsUp) {
    auto& c = control();
    // Two frames have passed since the start: the timeout comes at 15 s.
    engine().runFrames(15 * 60 - 4);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    engine().runFrames(4);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_EQ(c.clickCount(), 0);
    tapGlass(1);
    EXPECT_EQ(c.clickCount(), 0);
    EXPECT_TRUE(c.tips->activeSelf());

    tapUi(c.btnVideo);
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_FALSE(c.btnVideo->activeSelf());

    // Up through the fifteenth tap, then a further idle stretch while it is shown.
    tapGlass(15);
    ASSERT_TRUE(c.btnVideo->activeSelf());
    journal().clear();
    engine().runFrames(20 * 60);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(c.clickCount(), 15);
    tapUi(c.btnVideo);
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_FALSE(c.btnVideo->activeSelf());
}

TEST_F(SmashGlassTest, PressesOutsideTheGlassCrackNothing) {
    auto& c = control();
    // The frame below the pane.
    tap({360, 60});
    EXPECT_EQ(c.clickCount(), 0);
    EXPECT_TRUE(cracks().empty());
    EXPECT_TRUE(c.tips->activeSelf());
}

TEST_F(SmashGlassTest, ReturnPlaysBubbleLoadsTheLauncherAndAsksForAnInterstitial) {
    auto back = engine().scene().find("btnReturn");
    ASSERT_TRUE(back);
    tap(glass());
    tapUi(back);
    EXPECT_EQ(sounds("Bubble"), 1);
    EXPECT_EQ(host().callsTo("AD.AdHandle", "ShowFullInterstitialAd").size(), 1u);
    engine().step();
    EXPECT_EQ(engine().scene().name(), "MainScene");
}

TEST_F(SmashGlassTest, AVideoThatSucceedsAfterTheToyWasLeftDoesNothing) {
    auto& c = control();
    tapGlass(15);
    tapUi(c.btnVideo);
    tapUi(engine().scene().find("btnReturn"));
    engine().step();
    ASSERT_EQ(engine().scene().name(), "MainScene");
    journal().clear();
    ASSERT_TRUE(host().answerVideo(true));
    engine().runFrames(2);
    EXPECT_EQ(count(events(), "砸玻璃-Continue-观看视频完成"), 0);
    EXPECT_FALSE(log().contains("NullReference"));
}

INSTANTIATE_TEST_SUITE_P(Phones, SmashGlassAtSize,
                         ::testing::Values(eng::Vec2{720, 1280}, eng::Vec2{1080, 2340}, eng::Vec2{480, 800}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });


TEST_F(SmashGlassTest, EveryFingersTapCracksTheGlass) {
    using T = eng::PointerEvent::Type;
    auto& c = control();
    const eng::Vec2 a = glass({-120, 80}), b = glass({120, -80});
    // Two fingers in the same frame: two cracks, each where its finger was, each with its sound.
    queue(T::Down, a, 0);
    queue(T::Down, b, 1);
    engine().step();
    queue(T::Up, a, 0);
    queue(T::Up, b, 1);
    engine().step();
    EXPECT_EQ(c.clickCount(), 2);
    auto list = cracks();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[0]->transform().position().x, a.x, 0.01f);
    EXPECT_NEAR(list[1]->transform().position().x, b.x, 0.01f);
    EXPECT_EQ(sounds("glassbreak"), 2);
    EXPECT_EQ(vibrations(), std::vector<int>{100});  // one a frame

    // A second finger's taps while the first one rests on the glass.
    press(a);
    for (int i = 0; i < 3; ++i) {
        queue(T::Down, b, 1);
        engine().step();
        queue(T::Up, b, 1);
        engine().step();
    }
    release(a);
    EXPECT_EQ(c.clickCount(), 6);
    EXPECT_EQ(count(events(), "砸玻璃-点击次数:6"), 1);
}

TEST_F(SmashGlassTest, TheHintBreathesForAWhileThenRestsUntilTheIdleTimeoutOrATouchWakesIt) {
    auto& c = control();
    const float start = 1.0f;  // the hint as the scene places it
    auto scale = [&] { return c.tips->transform().localScale().x; };
    auto breathesWithin = [&](int frames) {
        float most = scale();
        for (int f = 0; f < frames; ++f) {
            engine().step();
            most = std::max(most, scale());
        }
        return most > start + 0.1f;
    };

    // Six breaths of a second each, then the hint rests at its own scale.
    engine().runFrames(6 * 60);
    EXPECT_FLOAT_EQ(scale(), start);
    EXPECT_FALSE(breathesWithin(8 * 60));
    EXPECT_FLOAT_EQ(scale(), start);

    // The idle timeout at 15 s brings the button and a new spell of breathing.
    EXPECT_TRUE(breathesWithin(120));
    EXPECT_TRUE(c.btnVideo->activeSelf());
    engine().runFrames(6 * 60);
    EXPECT_FLOAT_EQ(scale(), start);
    EXPECT_FALSE(breathesWithin(60));

    // A touch on the blocked glass wakes it too, and counts nothing.
    tap(glass());
    EXPECT_TRUE(breathesWithin(60));
    EXPECT_EQ(c.clickCount(), 0);
    EXPECT_TRUE(cracks().empty());
}
