// Every scene that comes to rest draws nothing while it is left alone; what changes it then (the
// idle timer's end, a saving notice, a new screen size or context) is drawn in its frame. The toys
// whose idle motion stops after a while move again at the next touch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assembly/game.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_context.h"
#include "tests/content/phone_game.h"
#include "toolkit/waiting_time.h"

// Named, so that the unity build keeps it apart from the other screen tests.
namespace rest_drawing {
namespace {

constexpr int kWidth = 480, kHeight = 800;
const char* const kRestingScenes[] = {"MainScene",     "SqueezeBall", "ChopSponge", "KnockNails",
                                      "ChristmasTree", "SmashGlass",  "MatchThree"};
// Toys with an idle motion that stops: the knife's hover over the sponge, the hint's breathing.
const char* const kStirredScenes[] = {"ChopSponge", "SmashGlass"};

// A fixed-step phone whose context a test can replace.
class Phone : public eng::NullPlatform {
public:
    using NullPlatform::NullPlatform;
    eng::GraphicsState graphics() const override { return state; }
    eng::GraphicsState state;
};

class AtRest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        eng::Log::setConsole(false);
        std::string why;
        context_ = eng::gl::OffscreenContext::create(kWidth, kHeight, why);
        if (!context_) GTEST_SKIP() << "no offscreen GL ES 3.0 context here: " << why;
        auto phone = std::make_unique<Phone>(1.0f / 60.0f, eng::Vec2(kWidth, kHeight));
        phone_ = phone.get();
        game_ = content_tests::phoneGame({kWidth, kHeight}, std::move(phone));
        engine_ = &game_->engine();
        renderer_ = &engine_->addSystem<eng::GlRenderer>();
        engine_->loadSceneNow(GetParam());
    }
    void TearDown() override {
        game_.reset();
        context_.reset();
        eng::Log::setConsole(true);
    }

    bool drawnFrame() {
        engine_->step();
        return renderer_->drewLastFrame();
    }
    // Steps until a second has passed without drawing (openings, falls and fades are over).
    bool settle(int maxFrames = 3600) {
        int still = 0;
        for (int f = 0; f < maxFrames && still < 60; ++f) still = drawnFrame() ? 0 : still + 1;
        return still >= 60;
    }
    int framesDrawnOver(int frames) {
        const int before = renderer_->framesDrawn();
        engine_->runFrames(frames);
        return renderer_->framesDrawn() - before;
    }

    std::unique_ptr<eng::gl::OffscreenContext> context_;
    std::unique_ptr<assembly::Game> game_;
    eng::Engine* engine_ = nullptr;
    Phone* phone_ = nullptr;
    eng::GlRenderer* renderer_ = nullptr;
};

TEST_P(AtRest, ASettledSceneDrawsNothingAndEachOutsideChangeIsDrawnInItsFrame) {
    // The toys' idle timers would end the rest on their own; they are tested below.
    for (auto& o : engine_->scene().objects())
        if (auto timer = o->getComponent<WaitingTime>()) timer->time = 0;
    ASSERT_TRUE(settle()) << "the scene never comes to rest";
    EXPECT_EQ(framesDrawnOver(300), 0);

    struct Change {
        const char* name;
        std::function<void()> make, undo;
    } changes[] = {
        {"a saving notice", [&] { engine_->setStorageProblem("the disk is full"); },
         [&] { engine_->setStorageProblem(""); }},
        {"a new screen size", [&] { phone_->setScreenSize({kWidth, kHeight - 80}); },
         [&] { phone_->setScreenSize({kWidth, kHeight}); }},
        {"a new context", [&] { ++phone_->state.generation; }, [] {}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        EXPECT_TRUE(drawnFrame());
        c.undo();
        ASSERT_TRUE(settle());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, AtRest, ::testing::ValuesIn(kRestingScenes),
                         [](const auto& info) { return std::string(info.param); });

class Stirred : public AtRest {};

TEST_P(Stirred, ATouchAfterTheRestMovesTheSceneAgainFromItsFrameUntilItSettles) {
    for (auto& o : engine_->scene().objects())
        if (auto timer = o->getComponent<WaitingTime>()) timer->time = 0;
    // Moving at first, then still.
    EXPECT_EQ(framesDrawnOver(60), 60);
    ASSERT_TRUE(settle());
    const eng::Vec2 middle(kWidth / 2.0f, kHeight / 2.0f);
    engine_->input().queue({eng::PointerEvent::Type::Down, middle, 0});
    EXPECT_TRUE(drawnFrame());
    engine_->input().queue({eng::PointerEvent::Type::Up, middle, 0});
    EXPECT_EQ(framesDrawnOver(30), 30);
    EXPECT_TRUE(settle());
    EXPECT_EQ(framesDrawnOver(300), 0);
}

INSTANTIATE_TEST_SUITE_P(Toys, Stirred, ::testing::ValuesIn(kStirredScenes),
                         [](const auto& info) { return std::string(info.param); });

class IdleTimer : public AtRest {};

TEST_P(IdleTimer, TheIdleTimersEndIsDrawnInTheFrameItIsRaised) {
    WaitingTime* timer = nullptr;
    for (auto& o : engine_->scene().objects())
        if (auto t = o->getComponent<WaitingTime>()) timer = t.get();
    ASSERT_TRUE(timer);
    int raisedAt = 0;
    timer->addOutEvent([&] { raisedAt = engine_->time().frameCount; });
    ASSERT_TRUE(settle());
    ASSERT_EQ(raisedAt, 0) << "the scene settles before its idle time";
    // The platform is told when the count runs out, though nothing moves until then.
    const double due = engine_->nextDue();
    EXPECT_NEAR(due - engine_->time().time, timer->time - engine_->time().time, 0.1);
    int drawnAt = 0;
    for (int f = 0; f < int(timer->time * 60) + 120 && !drawnAt; ++f)
        if (drawnFrame()) drawnAt = engine_->time().frameCount;
    EXPECT_GT(raisedAt, 0);
    EXPECT_EQ(drawnAt, raisedAt);
    EXPECT_GE(engine_->time().time + 1e-6, due);
}

INSTANTIATE_TEST_SUITE_P(Toys, IdleTimer, ::testing::Values("KnockNails", "ChristmasTree"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace rest_drawing
