// Animators: parameters and when they take effect, state enter/exit order, exit-time transitions,
// animation events, play by name, and keyframe sampling.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

// Logs "enter X <object>" / "exit X <object>".
class Recorder : public StateBehaviour {
public:
    // The vector is held by reference, so one Recorder shared by several states writes their calls
    // into a single list in the order they happen.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void onStateEnter(Animator& a, const AnimatorStateInfo& s) override {
        // The frame number is part of the entry, so comparing the log checks in which frame a
        // transition ran as well as its order.
        log_.push_back("enter " + s.name + " " + a.object().name() + " @" + std::to_string(Time::frameCount()));
    }
    void onStateExit(Animator& a, const AnimatorStateInfo& s) override {
        log_.push_back("exit " + s.name + " " + a.object().name() + " @" + std::to_string(Time::frameCount()));
    }

private:
    std::vector<std::string>& log_;
};

// Runs a function in update() or lateUpdate() of a chosen frame.
class FrameHook : public Component {
public:
    // With -1 the hook stays idle until a test picks a frame. Set fn along with it, because an
    // empty std::function throws when called.
    int frame = -1;
    bool late = false;
    std::function<void()> fn;

protected:
    void update() override {
        if (!late && Time::frameCount() == frame) fn();
    }
    void lateUpdate() override {
        if (late && Time::frameCount() == frame) fn();
    }
};

// Builds a clip that has a length but no tracks, which is enough to time a state. The shared
// pointer lets a test add keys and events before handing the clip to a state.
std::shared_ptr<AnimationClip> clip(const std::string& name, float length, bool loop = false) {
    auto c = std::make_shared<AnimationClip>(name);
    c->setLength(length);
    c->loop = loop;
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is empty and loading it runs no frame, so the first runFrames(1) in a test is
        // frame 1, the number the logs expect.
        engine.registerScene("S", [] {});
        engine.loadSceneNow("S");
    }
    // Only attaches the controller. The first state is entered, and its behaviours called, when a
    // frame is next run.
    Ref<Animator> animated(const std::string& name, std::shared_ptr<AnimatorController> c) {
        auto a = SceneObject::create(name)->addComponent<Animator>();
        a->setController(std::move(c));
        return a;
    }
    Engine engine;  // 60 frames per second
    std::vector<std::string> log;
};

// A cut: Idle -> Chop when "isChop"; Chop -> Rest at the end of its clip; Rest -> Idle once
// "isChop" is false again.
std::shared_ptr<AnimatorController> chopController(std::vector<std::string>& log) {
    auto c = std::make_shared<AnimatorController>("Sponge");
    c->addBool("isChop");
    auto rec = std::make_shared<Recorder>(log);
    // Idle is added first, which makes it the state the animator starts in. It has no clip and
    // waits on the bool alone.
    c->addState("Idle").addBehaviour(rec).addTransition("Chop").when("isChop", ConditionMode::If);
    // Exit time is a fraction of the clip, not seconds: 1.0 means the whole 0.5 s cut has played.
    c->addState("Chop", clip("cut", 0.5f)).addBehaviour(rec).addTransition("Rest").atExitTime(1.0f);
    // Waiting for the bool to go false keeps one held "isChop" from cutting again and again
    // through Idle.
    c->addState("Rest").addBehaviour(rec).addTransition("Idle").when("isChop", ConditionMode::IfNot);
    return c;
}

TEST_F(AnimatorTest, BoolParameterEntersTheStateAndTheClipEndLeavesIt) {
    auto a = animated("Sponge", chopController(log));
    engine.runFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"enter Idle Sponge @1"});
    EXPECT_TRUE(a->isInState("Idle"));

    a->setBool("isChop", true);
    EXPECT_TRUE(a->getBool("isChop")) << "values change at once";
    EXPECT_TRUE(a->isInState("Idle")) << "transitions wait for the evaluation";
    engine.runFrames(1);
    EXPECT_TRUE(a->isInState("Chop"));
    // The frame that enters Chop already advances its clip. Frames 2 to 31 are 30 steps of 1/60 s,
    // which is 0.5 s, so the exit falls on frame 31 and not 32.
    engine.runFrames(29);  // frame 31: 0.5 s of the clip have passed
    EXPECT_TRUE(a->isInState("Rest"));
    // Until here "isChop" is still true, and that is what holds the animator in Rest.
    a->setBool("isChop", false);
    engine.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle Sponge @1", "exit Idle Sponge @2", "enter Chop Sponge @2",
                                             "exit Chop Sponge @31", "enter Rest Sponge @31", "exit Rest Sponge @32",
                                             "enter Idle Sponge @32"}));
}

TEST_F(AnimatorTest, AChangeMadeInUpdateTakesEffectInTheSameFrameOneInLateUpdateInTheNext) {
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "lateUpdate" : "update");
        // Each pass starts with an empty log, so the size and the index 2 below count only this
        // animator's entries: enter Idle, exit Idle, enter Chop.
        log.clear();
        auto a = animated(late ? "Late" : "Early", chopController(log));
        // Six frames are run below, so the hook's frame is the fifth and one more follows. In the
        // first pass the hook fires in frame 5; a change in update enters Chop at @5, one in
        // lateUpdate enters it a frame later. Chop lasts 30 frames, so its exit cannot add a
        // fourth entry.
        int frame = Time::frameCount() + 5;
        auto hook = a->object().addComponent<FrameHook>();
        hook->frame = frame;
        hook->late = late;
        hook->fn = [&] { a->setBool("isChop", true); };
        engine.runFrames(6);
        std::string name = a->object().name();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[2], "enter Chop " + name + " @" + std::to_string(late ? frame + 1 : frame));
        // The hook's function refers to this pass's local `a`, so the object is removed before `a`
        // goes out of scope.
        destroy(a->objectRef());
        engine.runFrames(1);
    }
}

// "count" starts at 0, which matches no step, so the animator rests in Idle until the first
// setInteger. Afterwards the value stays equal to the current step, yet the any-state transition
// must not enter that step again, or its event would fire twice.
TEST_F(AnimatorTest, IntegerStepsFireTheirAnimationEventsOnceEach) {
    auto c = std::make_shared<AnimatorController>("Nail");
    c->addInt("count");
    c->addState("Idle");
    for (int step = 1; step <= 3; ++step) {
        auto k = clip("step" + std::to_string(step), 0.2f);
        // Each step starts at the height where the one before ended: 0 to -0.1, -0.1 to -0.2, then
        // -0.2 to -0.3.
        k->position("", {{0, {0, -0.1f * float(step - 1), 0}}, {0.2f, {0, -0.1f * float(step), 0}}});
        // The step number travels with the event and reaches the handler as the int inside
        // HandlerArg.
        k->event(0.1f, "KnockCb", step);
        c->addState("Step" + std::to_string(step), k);
        c->addAnyStateTransition("Step" + std::to_string(step)).when("count", ConditionMode::Equals, float(step));
    }
    auto a = animated("Nail", c);
    std::vector<int> knocks;
    a->defineHandler("KnockCb", [&](const HandlerArg& arg) { knocks.push_back(std::get<int>(arg)); });
    int id = Animator::parameterId("count");
    // The name is put together at run time to show that ids depend on the text, not on the address
    // of a literal.
    EXPECT_EQ(id, Animator::parameterId(std::string("co") + "unt"));
    EXPECT_NE(id, Animator::parameterId("isChop"));

    engine.runFrames(2);
    for (int step = 1; step <= 3; ++step) {
        // The count read here is 0, 1 and then 2, so each pass moves it up by one, to 3 at the
        // end.
        if (a->getInteger(id) <= 2) a->setInteger(id, step);
        // 30 frames are 0.5 s, well past the event at 0.1 s and the clip's end at 0.2 s.
        engine.runFrames(30);
        EXPECT_EQ(static_cast<int>(knocks.size()), step);
    }
    // Another second with "count" still at 3 would expose a repeated entry into Step3 as a fourth
    // knock.
    engine.runFrames(60);
    EXPECT_EQ(knocks, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(a->isInState("Step3"));
    EXPECT_NEAR(a->transform().localPosition().y, -0.3f, 1e-5f) << "the last pose holds";
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryCycleAndUnreceivedEventsAreLogged) {
    auto c = std::make_shared<AnimatorController>();
    auto k = clip("spin", 0.5f, true);
    // One event lies in the middle of the cycle and one on the seam where the loop wraps. Two
    // seconds hold four cycles, so each must count 4; firing at both the start and the final wrap
    // would make the second one 5.
    k->event(0.25f, "Tick").event(0.0f, "Nobody");
    c->addState("Spin", k);
    auto a = animated("Top", c);
    int ticks = 0;
    a->defineHandler("Tick", [&] { ++ticks; });
    // Capturing begins before the first frame, so messages from the first cycle are counted too.
    LogCapture capture;
    engine.runFrames(120);  // 2 s
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(capture.count("AnimationEvent 'Nobody' on animation 'spin' has no receiver"), 4);
}

TEST_F(AnimatorTest, PlayByNameEntersTheStateAndRestartsItWhenPlayedAgain) {
    auto c = std::make_shared<AnimatorController>("Hammer");
    c->addBool("isKnock");
    auto rec = std::make_shared<Recorder>(log);
    c->addState("Idle").addBehaviour(rec);
    auto down = clip("down", 0.25f);
    // The event sits exactly on the clip's end, the same moment the exit transition is due. It
    // must still be delivered before the state is left.
    down->eulerAngles("Head", {{0, {0, 0, 0}}, {0.25f, {0, 0, -90}}}).event(0.25f, "KnockCB");
    c->addState("Down", down).addBehaviour(rec).addTransition("Idle").atExitTime();
    auto a = animated("Hammer", c);
    // Head is created after the controller is set, and the "Head" track must still find it by
    // name.
    SceneObject::create("Head", a->objectRef());
    int ends = 0;
    a->defineHandler("KnockCB", [&] { ++ends; });

    // Playing before the first frame replaces the start state: the log opens with Down and Idle is
    // not entered at @1.
    a->play("Down");
    engine.runFrames(5);
    // The first strike has run 5 of its 15 frames, so its end event has not fired. The restart
    // takes effect in frame 6, and 15 steps from there end in frame 20.
    a->play("Down");
    engine.runFrames(31);
    EXPECT_EQ(ends, 1) << "the restarted strike reached its end once";
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Down Hammer @1", "exit Down Hammer @6", "enter Down Hammer @6",
                                             "exit Down Hammer @20", "enter Idle Hammer @20"}));
    // The head keeps its last pose because Idle has no clip to move it. Its -90 degrees read back
    // as 270.
    EXPECT_NEAR(a->transform().find("Head")->transform().localEulerAngles().z, 270.0f, 1e-3f);

    // Unknown names and a wrong parameter type are logged and change nothing; the unknown integer
    // reads as 0. The first four calls account for the four lines, while getBool reads an existing
    // bool.
    LogCapture capture;
    a->play("Missing");
    a->setInteger("nothing", 3);
    EXPECT_EQ(a->getInteger("nothing"), 0);
    a->setInteger("isKnock", 1);
    EXPECT_FALSE(a->getBool("isKnock"));
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_TRUE(a->isInState("Idle"));
}

TEST_F(AnimatorTest, ACallbackThatDestroysTheObjectEndsTheEvaluationQuietly) {
    class Destroyer : public StateBehaviour {
        // Destroys the animator's own object from inside the transition that is being carried out.
        void onStateExit(Animator& a, const AnimatorStateInfo&) override { destroy(a.objectRef()); }
    };
    auto c = std::make_shared<AnimatorController>();
    auto k = clip("fly", 0.1f);
    // The event falls on the clip's end, so it and the destroying exit are due in the same step;
    // one landing is still expected.
    k->event(0.1f, "Landed");
    c->addState("Fly", k).addBehaviour(std::make_shared<Destroyer>()).addTransition("Gone").atExitTime();
    c->addState("Gone");
    auto a = animated("Item", c);
    int landed = 0;
    a->defineHandler("Landed", [&] { ++landed; });
    LogCapture capture;
    engine.runFrames(20);
    // A Ref to a destroyed component tests false, so this shows the animator itself is gone.
    EXPECT_FALSE(a);
    EXPECT_EQ(landed, 1);
    for (auto& line : capture.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(AnimationClipTest, TracksSampleLinearAndSmoothKeysOnTheObjectAndNamedDescendants) {
    Engine engine;
    engine.registerScene("S", [] {});
    engine.loadSceneNow("S");
    auto root = SceneObject::create("Root");
    auto arm = SceneObject::create("Arm", root);
    auto hand = SceneObject::create("Hand", arm);

    AnimationClip k("wave");
    // Paths start at the sampled object: "" is Root itself and "Arm/Hand" goes down by name.
    // "Missing/Child" matches nothing and must not disturb the other tracks.
    k.position("", {{0, {0, 0, 0}}, {1, {0, 2, 0}}})
        .position("Arm/Hand", {{0, {0, 0, 0}}, {1, {4, 0, 0}}}, KeyInterpolation::Smooth)
        .eulerAngles("Arm", {{0, {0, 0, 0}}, {1, {0, 270, 0}}})
        .rotation("Arm/Hand", {{0, Quat(1, 0, 0, 0)}, {1, angleAxis(90, {0, 0, 1})}})
        .scale("Missing/Child", {{0, {1, 1, 1}}, {1, {2, 2, 2}}});
    // No length was set; it comes from the last key, at 1 s.
    EXPECT_FLOAT_EQ(k.length(), 1.0f);

    struct Case {
        float t, rootY, handX, armYaw, handRoll;
    };
    // At 0.25 the smooth key gives 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625 of the way, the linear
    // ones a quarter. Euler keys blend as plain numbers, so yaw passes 135 on its way to 270
    // instead of taking the short way back. Time 2.0 lies past the last key and holds it.
    const Case cases[] = {
        {0.0f, 0, 0, 0, 0}, {0.25f, 0.5f, 4 * 0.15625f, 67.5f, 22.5f}, {0.5f, 1, 2, 135, 45}, {2.0f, 2, 4, 270, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        k.sample(*root, c.t);
        EXPECT_NEAR(root->transform().localPosition().y, c.rootY, 1e-4f);
        EXPECT_NEAR(hand->transform().localPosition().x, c.handX, 1e-4f);
        EXPECT_NEAR(wrapDegrees(arm->transform().localEulerAngles().y), c.armYaw, 1e-2f);
        EXPECT_NEAR(wrapDegrees(hand->transform().localEulerAngles().z), c.handRoll, 1e-2f);
    }
}

}  // namespace
}  // namespace eng
