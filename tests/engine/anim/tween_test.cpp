// Tweens and sequences, stepped at a fixed frame time.
#include <gtest/gtest.h>

#include "engine/anim/tween.h"

using namespace eng;

namespace {
// 10 frames a second keeps the arithmetic readable.
class TweenTest : public ::testing::Test {
protected:
    // The engine is declared before obj so that it exists when the object is created.
    Engine engine{EngineConfig{.frameTime = 0.1f}};
    Ref<SceneObject> obj = SceneObject::create("O");
};
}  // namespace

TEST_F(TweenTest, MovesOverItsDurationWithDelayAndCompletes) {
    int completed = 0;
    auto t = tween::move(obj, {10, 0, 0}, 1.0f);
    t->setDelay(0.5f).setEase(Ease::Linear).onComplete([&] { ++completed; });
    // Five frames use up just the 0.5 s delay, so the object has not moved yet. The next five
    // cover half of the 1 s move, and five more finish it.
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 0);
    engine.runFrames(5);  // 0.5 s of play
    EXPECT_NEAR(obj->transform().position().x, 5, 1e-3);
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->active());
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadWhenItBegins) {
    // The start height is read at the first step, after the move to 2, so half time gives 2 + (4 -
    // 2) * 0.75 = 3.5. A start read at creation would give 0 + 4 * 0.75 = 3.
    auto t = tween::moveY(obj, 4, 1.0f);
    obj->transform().setPosition({0, 2, 0});  // moved before the tween's first step
    engine.runFrames(5);
    // out-quad at t = 0.5 is 0.75
    EXPECT_NEAR(obj->transform().position().y, 2 + 2 * 0.75f, 1e-3);
    EXPECT_NEAR(applyEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

TEST_F(TweenTest, YoyoLoopsForever) {
    auto t = tween::scale(obj, {2, 2, 2}, 1.0f);
    // A count of -1 repeats without end, and true makes each second pass run backwards.
    t->setLoops(-1, true).setEase(Ease::Linear);
    engine.runFrames(10);
    EXPECT_NEAR(obj->transform().localScale().x, 2, 1e-3);
    engine.runFrames(5);
    EXPECT_NEAR(obj->transform().localScale().x, 1.5f, 1e-3);
    // This is the check that proves the reversal: at 1.5 s a plain restart would also be at 1.5,
    // but at 2 s it would be back at 2 instead of 1.
    engine.runFrames(5);
    EXPECT_NEAR(obj->transform().localScale().x, 1, 1e-3);
    engine.runFrames(100);
    EXPECT_TRUE(t->active());
}

TEST_F(TweenTest, StopsSilentlyWhenTargetIsDestroyed) {
    int completed = 0;
    auto t = tween::move(obj, {1, 1, 1}, 1.0f);
    t->onComplete([&] { ++completed; });
    engine.runFrames(2);
    destroy(obj);
    // These 2 s run well past the tween's end, so a completion call that was merely late would be
    // seen.
    engine.runFrames(20);
    EXPECT_FALSE(t->active());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
    obj->transform().setEulerAngles({0, 350, 0});
    // From 350 to 10 is +20 degrees through 360, so halfway is 0. Blending the plain numbers would
    // give 180.
    tween::rotate(obj, {0, 10, 0}, 1.0f)->setEase(Ease::Linear);
    engine.runFrames(5);
    EXPECT_NEAR(obj->transform().eulerAngles().y, 0, 1e-2);
}

TEST_F(TweenTest, SequenceAppendsInsertsAndCallsBack) {
    std::vector<std::string> events;
    Sequence seq;
    // The duration stays 2 s: the callback takes no time, and the inserted scale runs from 0 to
    // 0.5 s beside the first move.
    seq.append(tween::moveLocal(obj, {1, 0, 0}, 1.0f))
        .appendCallback([&] { events.push_back("middle"); })
        .append(tween::moveLocal(obj, {1, 3, 0}, 1.0f))
        .insert(0.0f, tween::scale(obj, {3, 3, 3}, 0.5f))
        .onComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 2.0f);
    // At 0.6 s the scale is done, the first move is still under way and "middle", due at 1 s, has
    // not been reached.
    engine.runFrames(6);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 3);
    EXPECT_LT(obj->transform().localPosition().x, 1);
    EXPECT_TRUE(events.empty());
    // At 1.1 s the second move has begun, but it also aims at x = 1, so x stays there while y
    // rises.
    engine.runFrames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"middle"}));
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 1);
    engine.runFrames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"middle", "done"}));
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 3);
}

TEST_F(TweenTest, ValueTweenDrivesAnyFloat) {
    // The owner's value is not used by either function; it only ties the tween to a lifetime. The
    // tween must not keep it alive, or the reset below would not stop it.
    auto owner = std::make_shared<int>(0);
    float alpha = 1;
    tween::value(owner, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f)->setEase(Ease::Linear);
    engine.runFrames(5);
    EXPECT_NEAR(alpha, 0.5f, 1e-3);
    owner.reset();  // the owner is gone: the tween stops where it was
    engine.runFrames(10);
    EXPECT_NEAR(alpha, 0.5f, 1e-3);
}
