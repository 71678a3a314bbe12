// The Christmas tree's buttons and effects, the idle video button and the scripted runner.
#include <gtest/gtest.h>

#include "christmas_tree_fixture.h"
#include "engine/render/particle_system.h"

namespace {

// Presses the tree scene's buttons and reads the outcome from button greyness, active effect
// objects and the recorded sounds, music actions and events. Snow and rain share one rule, that
// switching one on switches the other off, so the order of taps within a test matters. The idle
// tests first run the timer out, after which input is blocked until a video succeeds, with the
// return button exempt. allActive also fails on an empty list, so a scene without effects cannot
// pass by accident.
bool allActive(const std::vector<eng::Ref<eng::SceneObject>>& list, bool active) {
    for (const auto& o : list)
        if (o->activeSelf() != active) return false;
    return !list.empty();
}

TEST_F(ChristmasTreeTest, TheMusicButtonPausesAndResumesOnlyThePiano) {
    auto& c = control();
    tapButton(c.btnAudio);
    // Gray means paused for the music button, but switched on for snow and rain.
    EXPECT_TRUE(gray(c.btnAudio));
    tapButton(c.btnAudio);
    EXPECT_FALSE(gray(c.btnAudio));
    // The first "play" comes from the scene's start; the two taps add "pause" and "resume", so the
    // piano does not begin again.
    EXPECT_EQ(music("ChristmasPiano"), (std::vector<std::string>{"play", "pause", "resume"}));
    EXPECT_TRUE(music("Rain").empty());
    EXPECT_EQ(sounds("pop"), 2);
}

TEST_F(ChristmasTreeTest, SnowAndRainSwitchTheirEffectsAndExcludeEachOther) {
    auto& c = control();
    tapButton(c.btnSnow);
    EXPECT_TRUE(gray(c.btnSnow));
    EXPECT_TRUE(allActive(c.snowEffect, true));
    tapButton(c.btnSnow);
    EXPECT_FALSE(gray(c.btnSnow));
    EXPECT_TRUE(allActive(c.snowEffect, false));

    // Rain on starts its track from the beginning; rain on while snow is on turns snow off.
    tapButton(c.btnSnow);
    tapButton(c.btnRain);
    EXPECT_TRUE(gray(c.btnRain));
    EXPECT_TRUE(allActive(c.rainEffect, true));
    EXPECT_FALSE(gray(c.btnSnow));
    EXPECT_TRUE(allActive(c.snowEffect, false));
    EXPECT_EQ(music("Rain"), std::vector<std::string>{"play"});

    // Snow on while rain is on turns the rain, its effect and its sound off.
    tapButton(c.btnSnow);
    EXPECT_TRUE(gray(c.btnSnow));
    EXPECT_TRUE(allActive(c.snowEffect, true));
    EXPECT_FALSE(gray(c.btnRain));
    EXPECT_TRUE(allActive(c.rainEffect, false));
    // Snow pauses the rain track rather than stopping it, which leaves a voice behind for the next
    // start to drop.
    EXPECT_EQ(music("Rain"), (std::vector<std::string>{"play", "pause"}));

    // One press brings the rain back, a second silences it.
    tapButton(c.btnRain);
    tapButton(c.btnRain);
    EXPECT_FALSE(gray(c.btnRain));
    EXPECT_TRUE(allActive(c.rainEffect, false));
    // Starting again from the beginning drops the paused voice first.
    EXPECT_EQ(music("Rain"), (std::vector<std::string>{"play", "pause", "stop", "play", "pause"}));
    EXPECT_EQ(music("ChristmasPiano"), std::vector<std::string>{"play"});
    // Seven taps, seven pops: a button turned off by its counterpart makes no sound of its own.
    EXPECT_EQ(sounds("pop"), 7);
}

TEST_F(ChristmasTreeTest, TheEffectsFallWhileSwitchedOn) {
    auto& c = control();
    tapButton(c.btnSnow);
    engine().runFrames(120);
    for (const auto& o : c.snowEffect) EXPECT_GT(o->getComponent<eng::ParticleSystem>()->particleCount(), 0u);
    // Rain switches the snow off, so the snow particles had to be counted before this tap.
    tapButton(c.btnRain);
    engine().runFrames(60);
    EXPECT_GT(c.rainEffect[0]->getComponent<eng::ParticleSystem>()->particleCount(), 0u);
}

TEST_F(ChristmasTreeTest, ResetClearsEveryOrnamentAndLeavesThePickerAlone) {
    drag(entryPoint(0), onTree({0, 100}));
    drag(entryPoint(1), onTree({-50, -100}));
    engine().runFrames(15);
    ASSERT_EQ(ornaments().size(), 2u);
    tapButton(control().btnReset);
    engine().step();
    EXPECT_TRUE(ornaments().empty());
    // Dropping ornaments plays "Tap", so the single "pop" belongs to the reset button.
    EXPECT_EQ(sounds("pop"), 1);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(entryScale(i), 1.0f) << i;
    EXPECT_TRUE(lockShown(kStar));
}

// A screen width in pixels and the local scale expected of the effects at that width.
struct ScaleCase {
    float width;
    float factor;
};

class EffectScaleTest : public ChristmasTreeTest, public ::testing::WithParamInterface<ScaleCase> {};

// Narrow screens keep the authored size rather than losing the effects.
TEST_P(EffectScaleTest, EffectsScaleByWholeMultiplesOfTheReferenceWidth) {
    // The height follows at 16:9, so 1080 wide gives 1920 high. The expected factors fit the width
    // divided by 720, rounded down and at least 1: 1080 / 720 = 1.5 gives 1, 2160 / 720 gives 3,
    // and 480 is held at 1.
    restartApp({GetParam().width, GetParam().width * 16 / 9});
    for (const auto* list : {&control().snowEffect, &control().rainEffect})
        for (const auto& o : *list) EXPECT_EQ(o->transform().localScale(), eng::Vec3(GetParam().factor)) << o->name();
}

// The width is cast to int for the test name, giving "480px"; a float would print with a decimal
// point, which test names may not contain.
INSTANTIATE_TEST_SUITE_P(Widths, EffectScaleTest,
                         ::testing::Values(ScaleCase{480, 1}, ScaleCase{600, 1}, ScaleCase{720, 1}, ScaleCase{1080, 1},
                                           ScaleCase{1440, 2}, ScaleCase{2160, 3}),
                         [](const auto& info) { return std::to_string(int(info.param.width)) + "px"; });

TEST_F(ChristmasTreeTest, AnIdleSpellBlocksTheToyUntilAVideoSucceeds) {
    auto& c = control();
    idleOut();
    ASSERT_TRUE(c.btnVideo->activeSelf());
    EXPECT_FALSE(scrolls());

    // Blocked: no drags, no buttons.
    journal().clear();
    // The journal was emptied just above, so the entering event is gone and whatever is recorded
    // from here comes from blocked input.
    drag(entryPoint(kRedBauble), onTree());
    for (const auto& b : {c.btnReset, c.btnAudio, c.btnSnow, c.btnRain}) tapButton(b);
    EXPECT_TRUE(ornaments().empty());
    // A picked entry shrinks to zero, so full size shows the press was not taken.
    EXPECT_FLOAT_EQ(entryScale(kRedBauble), 1.0f);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(sounds("pop") + sounds("Tap"), 0);
    EXPECT_FALSE(gray(c.btnAudio));
    EXPECT_FALSE(scrolls());

    tapButton(c.btnVideo);
    // The event is sent on the press, before the video's outcome is known.
    EXPECT_EQ(events(), std::vector<std::string>{"圣诞树-Continue-观看视频"});
    EXPECT_TRUE(host().answerVideo(false));
    engine().step();
    // A failed video keeps the block in place, and the button can ask again.
    EXPECT_TRUE(c.btnVideo->activeSelf());

    tapButton(c.btnVideo);
    EXPECT_TRUE(host().answerVideo(true));
    engine().step();
    // back() is read because the second press has logged its own request event before the
    // completion.
    EXPECT_EQ(events().back(), "圣诞树-Continue-观看视频完成");
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_TRUE(scrolls());
    // The same drag that was ignored while blocked now leaves an ornament.
    drag(entryPoint(kRedBauble), onTree());
    EXPECT_EQ(ornaments().size(), 1u);
}

TEST_F(ChristmasTreeTest, TheReturnButtonStillWorksWhileBlocked) {
    idleOut();
    ASSERT_TRUE(control().btnVideo->activeSelf());
    tapButton(named("btnReturn"));
    engine().step();
    EXPECT_EQ(engine().scene().name(), "MainScene");
    EXPECT_EQ(sounds("Bubble"), 1);
}

// The runner plays a script: an ornament onto the tree, one into the trash, the snow button.
TEST_F(ChristmasTreeTest, AScriptedRunRecordsEnteringAndTheMainSounds) {
    // The points are worked out from the live scene before the script is run, since the script
    // holds plain coordinates.
    const eng::Vec2 entry0 = entryPoint(0), entry1 = entryPoint(1), tree = onTree({0, 80}), trash = trashPoint();
    const eng::Vec2 snow = centreOf(control().btnSnow);
    auto s = script();
    // The first argument is the moment of each step and rises from 5 to 15; each drag is a down, a
    // move and an up.
    s.down(5, entry0).move(6, tree).up(7, tree).down(10, entry1).move(11, trash).up(12, trash).tap(15, snow);
    const auto run = runScript("ChristmasTree", s);

    EXPECT_TRUE(run.sent("圣诞树-进入游戏"));
    EXPECT_GE(run.count([](const nlohmann::json& r) {
                  return r["kind"] == "music" && r["clip"] == "ChristmasPiano" && r["action"] == "play";
              }),
              1);
    // One sound per action: "Tap" for the drop on the tree, "Trash" for the one thrown away, "pop"
    // for the snow button. The two vibrations come from the two drops; the button adds none.
    EXPECT_EQ(run.count("sound", "clip", "Tap"), 1);
    EXPECT_EQ(run.count("sound", "clip", "Trash"), 1);
    EXPECT_EQ(run.count("sound", "clip", "pop"), 1);
    EXPECT_EQ(run.count("vibrate", "ms", 10), 2);
}

}  // namespace
