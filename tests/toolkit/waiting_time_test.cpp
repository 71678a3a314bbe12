// The idle timer: once per idle stretch, re-armed by a press, held pointers count as activity.
#include "toolkit/waiting_time.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

using Type = eng::PointerEvent::Type;

class WaitingTimeTest : public ::testing::Test {
protected:
    // Frames of 0.25 s and a period of 1 s add up without rounding, so frame counts are exact:
    // they tell whether the frame of a press counts towards the idle time (it does).
    WaitingTimeTest() : engine(config()) {}
    static eng::EngineConfig config() {
        eng::EngineConfig c;
        c.frameTime = 0.25f;
        return c;
    }
    void build(float time, bool subscribe = true) {
        engine.registerScene("S", [this, time, subscribe] {
            timer = eng::SceneObject::create("Control")->addComponent<WaitingTime>();
            timer->time = time;
            if (subscribe) timer->addOutEvent([this] { ++fired; });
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
    build(1.0f);
    EXPECT_EQ(framesUntilFired(20), 4);
    // Three times the period: still just the once.
    engine.runFrames(12);
    EXPECT_EQ(fired, 1);
}

TEST_F(WaitingTimeTest, APressRestartsTheCount) {
    build(1.0f);
    engine.runFrames(3);
    // The release frame still holds the pointer: the count starts over there and already adds
    // that frame's duration, so three of the four frames are left when the finger has lifted.
    press(Type::Down);
    press(Type::Up);
    EXPECT_EQ(framesUntilFired(20), 3);
    EXPECT_EQ(fired, 1);

    // After a timeout, a press re-arms it for another full stretch.
    engine.runFrames(10);
    press(Type::Down);
    press(Type::Up);
    EXPECT_EQ(framesUntilFired(20), 3);
    EXPECT_EQ(fired, 2);
}

TEST_F(WaitingTimeTest, NeverFiresWithAZeroOrNegativePeriod) {
    for (float t : {0.0f, -1.0f}) {
        fired = 0;
        build(t);
        engine.runFrames(12);
        press(Type::Down);
        press(Type::Up);
        engine.runFrames(12);
        EXPECT_EQ(fired, 0) << t;
    }
}

TEST_F(WaitingTimeTest, AHeldPointerCountsAsActivity) {
    build(1.0f);
    press(Type::Down);
    // Held (with moves) far longer than the period: nothing.
    for (int i = 0; i < 16; ++i) {
        if (i % 3 == 0) engine.input().queue(eng::PointerEvent{Type::Move, {100, 100 + float(i)}});
        engine.step();
    }
    EXPECT_EQ(fired, 0);
    // The count starts over in the last frame held; the release frame is the first counted.
    press(Type::Up);
    EXPECT_EQ(framesUntilFired(20), 3);
}

TEST_F(WaitingTimeTest, ATapWithinOneFrameCountsAsAPress) {
    build(1.0f);
    engine.runFrames(3);
    engine.input().queue(eng::PointerEvent{Type::Down, {1, 1}});
    engine.input().queue(eng::PointerEvent{Type::Up, {1, 1}});
    engine.step();
    EXPECT_EQ(framesUntilFired(20), 3);
}

TEST_F(WaitingTimeTest, ALateSubscriberWaitsForTheNextStretch) {
    build(0.5f, false);
    engine.runFrames(40);  // reached the period with nobody listening: fired, silently
    timer->addOutEvent([this] { ++fired; });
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
    auto id = timer->addOutEvent([&] { ++other; });
    timer->addOutEvent([this] { ++fired; });
    timer->removeOutEvent(id);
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
