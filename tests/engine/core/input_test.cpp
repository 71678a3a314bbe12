// The polled state of every finger: the primary pointer is finger 0's alone.
#include "engine/core/input.h"

#include <gtest/gtest.h>

using namespace eng;
using T = PointerEvent::Type;

TEST(Input, EachFingerHasItsOwnStateAndOnlyTheFirstIsThePrimaryPointer) {
    Input in;
    in.queue({T::Down, {10, 10}, 0});
    in.queue({T::Down, {50, 50}, 1});
    in.queue({T::Move, {60, 60}, 1});
    in.beginFrame();
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 10));  // not where finger 1 went
    EXPECT_TRUE(in.fingerHeld(1));
    EXPECT_EQ(in.events().size(), 3u);

    // The second lifts: the first is still held and not released.
    in.queue({T::Up, {60, 60}, 1});
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerReleased());
    EXPECT_FALSE(in.pointerPressed());
    EXPECT_TRUE(in.fingerHeld(1));  // held in the frame it lifted
    in.beginFrame();
    EXPECT_FALSE(in.fingerHeld(1));

    // The first lifts while a third presses: the primary pointer is up, the third held.
    in.queue({T::Up, {12, 12}, 0});
    in.queue({T::Down, {90, 90}, 2});
    in.beginFrame();
    EXPECT_TRUE(in.pointerReleased());
    in.beginFrame();
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.fingerHeld(2));

    // Fingers the engine does not count are dropped, and never held.
    in.queue({T::Down, {1, 1}, kMaxFingers});
    in.queue({T::Down, {1, 1}, -1});
    in.beginFrame();
    EXPECT_TRUE(in.events().empty());
    EXPECT_FALSE(in.fingerHeld(kMaxFingers));
    EXPECT_FALSE(in.fingerHeld(-1));
}
