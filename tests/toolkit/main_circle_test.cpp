// The update loop: ticks active entries in order, gated by On; list changes wait for the next frame.
#include "toolkit/main_circle.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace {

// Registers probes with the MainCircle of a loaded scene, steps the engine and compares the order
// in which the probes ran. Each probe appends its name to a shared log from update() and counts
// the calls to active(), which makes order, skipping and gating visible. Registration goes through
// static calls, so a scene holding a loop has to be loaded before a probe is added.
struct Probe : IUpdate {
    Probe(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
    void update() override {
        // Logged before the callback runs, so a tick that throws or edits the list is still on
        // record.
        log.push_back(name);
        if (onTick) onTick();
    }
    bool active() override {
        ++asked;
        return isActive;
    }
    std::string name;
    // A reference, so the vector has to outlive every update() of the probe.
    std::vector<std::string>& log;
    bool isActive = true;
    int asked = 0;
    std::function<void()> onTick;
};

class MainCircleTest : public ::testing::Test {
protected:
    MainCircleTest() {
        engine.registerScene("S", [this] { loop = MainCircle::create(eng::SceneObject::create("Loop")); });
        engine.loadSceneNow("S");
    }
    std::shared_ptr<Probe> probe(const std::string& n) { return std::make_shared<Probe>(n, ticks); }

    eng::Engine engine;
    eng::Ref<MainCircle> loop;
    std::vector<std::string> ticks;
};

TEST_F(MainCircleTest, TicksActiveEntriesInRegistrationOrder) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    MainCircle::add(a);
    MainCircle::add(b);
    MainCircle::add(c);
    MainCircle::add(a);  // duplicates tick twice
    b->isActive = false;
    engine.step();
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "c", "a"}));
    // A skipped entry is ticked again once it is active.
    b->isActive = true;
    ticks.clear();
    engine.step();
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST_F(MainCircleTest, OffTicksNothingAndAsksNothing) {
    auto a = probe("a");
    MainCircle::add(a);
    MainCircle::on = false;
    engine.runFrames(3);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(a->asked, 0);
    MainCircle::on = true;
    engine.step();
    // One tick, not four: the three frames spent switched off are not made up for.
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(MainCircleTest, RemoveTakesTheFirstOccurrence) {
    auto a = probe("a"), b = probe("b");
    MainCircle::add(a);
    MainCircle::add(b);
    MainCircle::add(a);
    MainCircle::remove(a);
    // An entry that was never registered leaves the list as it is.
    MainCircle::remove(probe("stranger"));
    engine.step();
    // From a, b, a the first a goes. Removing the last one would have left a, b.
    EXPECT_EQ(ticks, (std::vector<std::string>{"b", "a"}));
}

TEST_F(MainCircleTest, ChangesFromInsideATickApplyNextFrame) {
    auto a = probe("a"), b = probe("b"), late = probe("late");
    a->onTick = [&] {
        MainCircle::remove(b);
        MainCircle::add(late);
        // Kept as the last statement, since it destroys the lambda that is running and its
        // captures are gone afterwards.
        a->onTick = nullptr;
    };
    MainCircle::add(a);
    MainCircle::add(b);
    engine.step();
    // b still gets its turn although a removed it earlier in the same frame, and late has to wait.
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "b"}));
    ticks.clear();
    engine.step();
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "late"}));
}

TEST_F(MainCircleTest, AThrowingEntryDoesNotStopTheOthers) {
    eng::LogCapture log;
    auto a = probe("a"), b = probe("b");
    a->onTick = [] { throw std::runtime_error("tick failed"); };
    MainCircle::add(a);
    MainCircle::add(b);
    engine.runFrames(2);
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "b", "a", "b"}));
    // Two frames, two messages: a throwing entry stays registered and is tried again.
    EXPECT_EQ(log.count("tick failed"), 2);
}

TEST(MainCircleStatic, WithoutALoopRegistrationFails) {
    eng::Engine engine;
    engine.registerScene("A", [] { MainCircle::create(eng::SceneObject::create("Loop")); });
    engine.registerScene("B", [] {});
    engine.loadSceneNow("A");
    // Loading B takes scene A's loop away, so the static add() has no loop to reach and throws.
    engine.loadSceneNow("B");
    std::vector<std::string> log;
    EXPECT_THROW(MainCircle::add(std::make_shared<Probe>("a", log)), eng::NullReferenceError);
}

}  // namespace
