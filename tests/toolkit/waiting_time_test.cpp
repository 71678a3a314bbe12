// The idle timer: once per idle stretch, re-armed by a press, held pointers count as activity.
#include "toolkit/waiting_time.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

using Type = eng::PointerEvent::Type;

class WaitingTimeTest : public ::testing::Test {
protected:
    // Frames are 1/60 s; a period of 0.5 s is 30 frames, give or take one for float rounding.
    void build(float time, bool subscribe = true) {
        engine.registerScene("S", [this, time, subscribe] {
            timer = eng::SceneObject::create("Control")->addComponent<WaitingTime>();
            timer->time = time;
            if (subscribe) timer->AddOutEvent([this] { ++fired; });
        });
        engine.loadSceneNow("S");
    }
    void press(Type t) {
        engine.input().queue(eng::PointerEvent{t, {100, 100}});
        engine.step();
    }
    // Steps until the timer fires; the number of frames, or -1 within `limit`.
    int framesUntilFired(int limit) {
        int before = fired;
        for (int i = 1; i <= limit; ++i) {
            engine.step();
            if (fired != before) return i;
        }
        return -1;
    }

    eng::Engine engine;
    eng::Ref<WaitingTime> timer;
    int fired = 0;
};

TEST_F(WaitingTimeTest, FiresOncePerIdleStretch) {
    build(0.5f);
    int frames = framesUntilFired(200);
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
    // Three times the period: still just the once.
    engine.runFrames(90);
    EXPECT_EQ(fired, 1);
}

TEST_F(WaitingTimeTest, APressRestartsTheCount) {
    build(0.5f);
    engine.runFrames(20);
    press(Type::Down);
    press(Type::Up);
    // The press frame counts from zero and already adds its own duration.
    int frames = framesUntilFired(200);
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 30);
    EXPECT_EQ(fired, 1);

    // After a timeout, a press re-arms it for another full stretch.
    engine.runFrames(10);
    press(Type::Down);
    press(Type::Up);
    frames = framesUntilFired(200);
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 30);
    EXPECT_EQ(fired, 2);
}

TEST_F(WaitingTimeTest, NeverFiresWithAZeroOrNegativePeriod) {
    for (float t : {0.0f, -1.0f}) {
        fired = 0;
        build(t);
        engine.runFrames(120);
        press(Type::Down);
        press(Type::Up);
        engine.runFrames(120);
        EXPECT_EQ(fired, 0) << t;
    }
}

TEST_F(WaitingTimeTest, AHeldPointerCountsAsActivity) {
    build(0.5f);
    press(Type::Down);
    // Held (with moves) far longer than the period: nothing.
    for (int i = 0; i < 120; ++i) {
        if (i % 10 == 0) engine.input().queue(eng::PointerEvent{Type::Move, {100, 100 + float(i)}});
        engine.step();
    }
    EXPECT_EQ(fired, 0);
    // The count starts over from the frame of the release.
    press(Type::Up);
    int frames = framesUntilFired(200);
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 30);
}

TEST_F(WaitingTimeTest, ATapWithinOneFrameCountsAsAPress) {
    build(0.5f);
    engine.runFrames(25);
    engine.input().queue(eng::PointerEvent{Type::Down, {1, 1}});
    engine.input().queue(eng::PointerEvent{Type::Up, {1, 1}});
    engine.step();
    int frames = framesUntilFired(200);
    EXPECT_GE(frames, 28);
}

TEST_F(WaitingTimeTest, ALateSubscriberWaitsForTheNextStretch) {
    build(0.5f, false);
    engine.runFrames(40);  // reached the period with nobody listening: fired, silently
    timer->AddOutEvent([this] { ++fired; });
    engine.runFrames(100);
    EXPECT_EQ(fired, 0);
    press(Type::Down);
    press(Type::Up);
    EXPECT_GT(framesUntilFired(200), 0);
    EXPECT_EQ(fired, 1);
}

TEST_F(WaitingTimeTest, UnsubscribedListenersAreNotCalled) {
    build(0.5f, false);
    int other = 0;
    auto id = timer->AddOutEvent([&] { ++other; });
    timer->AddOutEvent([this] { ++fired; });
    timer->RemoveOutEvent(id);
    engine.runFrames(40);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(fired, 1);
}

TEST_F(WaitingTimeTest, ADisabledTimerDoesNotCount) {
    build(0.5f);
    timer->setEnabled(false);
    engine.runFrames(100);
    EXPECT_EQ(fired, 0);
    timer->setEnabled(true);
    EXPECT_GT(framesUntilFired(40), 0);
}

}  // namespace
