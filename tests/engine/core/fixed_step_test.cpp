// The fixed-step accumulator: how many physics steps each frame gets for its frame time, the
// cap on steps in one frame, and the time dropped after a stall.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"

using namespace eng;

namespace {

class StepCounter : public System {
public:
    int steps = 0;
    float stepSize = 0;
    void fixedStep(Engine&, float dt) override {
        ++steps;
        stepSize = dt;
    }
};

}  // namespace

TEST(FixedStep, EachFrameGetsTheStepsItsTimeAllows) {
    struct Case {
        const char* name;
        std::vector<float> frameTimes;
        std::vector<int> stepsPerFrame;
    } cases[] = {
        {"one step a frame at the step's own rate", {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"shorter frames add up: none in the first, then the leftover carries",
         {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
         {0, 1, 1, 1, 1, 1}},
        {"a long frame catches up with several steps", {0.045f, 0.015f}, {2, 1}},
        {"at most eight steps in one frame", {0.5f}, {8}},
        // Without the reset the 0.34 s left over would give eight more steps next frame.
        {"after a stall the rest is dropped", {0.5f, 0.01f, 0.01f}, {8, 0, 1}},
        {"a stall just over the cap drops its remainder too", {0.17f, 0.01f}, {8, 0}},
        {"a frame of no time steps nothing", {0.0f, 0.02f}, {0, 1}},
    };
    for (const auto& c : cases) {
        auto platform = std::make_unique<NullPlatform>();
        NullPlatform& clock = *platform;
        Engine engine({}, std::move(platform));
        auto& counter = engine.addSystem<StepCounter>();
        std::vector<int> got;
        for (float t : c.frameTimes) {
            clock.setFrameTime(t);
            counter.steps = 0;
            engine.step();
            got.push_back(counter.steps);
        }
        EXPECT_EQ(got, c.stepsPerFrame) << c.name;
        if (counter.stepSize > 0) {
            EXPECT_FLOAT_EQ(counter.stepSize, 0.02f) << c.name;
        }
    }
}
