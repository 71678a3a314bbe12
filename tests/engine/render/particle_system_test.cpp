// Particle systems: playing and stopping by themselves, emission, bursts, over-life curves, spaces.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace eng {
namespace {

// Runs particle systems on an engine stepped by whole frames and reads their state and particles
// back. Each test describes a system in a setup callback, which is applied before the system
// becomes active, and then advances time with runFrames. Frame counts stand for seconds at 60 per
// second, so the expected values follow from durations, rates and lifetimes.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("S", [] {});
        engine.loadSceneNow("S");
    }
    // Built inside a construction scope so fields are set before the system is enabled.
    Ref<ParticleSystem> make(const std::function<void(ParticleSystem&)>& setup) {
        // Declared outside the block so that it outlives the construction scope. The scope has to
        // end before the system is returned, or a test would get one that is not enabled yet.
        Ref<ParticleSystem> ps;
        {
            Engine::ConstructionScope scope(engine);
            ps = SceneObject::create("Fx")->addComponent<ParticleSystem>();
            // A fixed seed makes the random choices repeat from run to run. It is set before the
            // callback, so a test can still replace it.
            ps->randomSeed = 7;
            setup(*ps);
        }
        return ps;
    }
    Engine engine;  // 60 frames per second
};

TEST_F(ParticleTest, NonLoopingSystemStopsPlayingOnceDurationIsOverAndParticlesAreGone) {
    auto ps = make([](ParticleSystem& p) {
        p.loop = false;
        p.duration = 1.0f;
        p.startLifetime = {0.4f, 0.5f};
        p.rateOverTime = 30;
    });
    EXPECT_TRUE(ps->isPlaying());
    engine.runFrames(30);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 0u);
    engine.runFrames(35);  // 1.08 s: emission over, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // This makes 95 frames, or 1.58 s. A particle emitted at the very end of the 1 s duration
    // lives 0.5 s at most, so all are gone by 1.5 s.
    engine.runFrames(30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isStopped());

    ps->play();
    engine.runFrames(3);
    EXPECT_TRUE(ps->isPlaying()) << "play() starts a finished system from the beginning";
    EXPECT_GT(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, LoopingSystemKeepsPlayingUntilStopped) {
    auto ps = make([](ParticleSystem& p) {
        p.duration = 0.5f;
        p.startLifetime = 0.2f;
    });
    // Five seconds cover ten cycles of 0.5 s, so a system that ended with its duration would have
    // stopped long before.
    engine.runFrames(300);
    EXPECT_TRUE(ps->isPlaying());
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0u) << "stopping lets live particles finish";
    // 20 frames are 0.33 s, longer than the 0.2 s that the last particles have to live.
    engine.runFrames(20);
    EXPECT_TRUE(ps->isStopped());

    ps->play();
    engine.runFrames(10);
    // With true the live particles are removed at once, without waiting for another frame.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, EmissionRateAndBurstsEmitTheExpectedCounts) {
    // Lifetimes of 100 s keep any particle from dying during the test, so the count equals the
    // number emitted. The margin of one allows for where the last emission falls within a frame.
    auto rate = make([](ParticleSystem& p) {
        p.rateOverTime = 30;
        p.startLifetime = 100.0f;
        p.duration = 10.0f;
    });
    auto burst = make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.bursts = {{0.0f, 5}, {0.25f, 3}};
        p.duration = 1.0f;
        p.startLifetime = 100.0f;
    });
    // The burst asks for 50 but only 20 places exist, and the rest are dropped.
    auto capped = make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.bursts = {{0.0f, 50}};
        p.maxParticles = 20;
        p.startLifetime = 100.0f;
    });
    engine.runFrames(60);
    EXPECT_NEAR(static_cast<int>(rate->particleCount()), 30, 1);
    EXPECT_EQ(burst->particleCount(), 8u);
    EXPECT_EQ(capped->particleCount(), 20u);
    engine.runFrames(60);
    EXPECT_EQ(burst->particleCount(), 16u) << "a looping system fires its bursts every cycle";
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirCurvesOverLife) {
    auto ps = make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.bursts = {{0.0f, 1}};
        p.loop = false;
        p.startLifetime = 1.0f;
        p.startSize = 2.0f;
        p.startColor = Color(1, 1, 1, 1);
        p.colorOverLifetime.keys = {{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
        p.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    });
    // Red to blue at half way gives 0.5 in both channels, and alpha falls to 0.5 too. The size
    // curve scales the start size, 2 x 0.5 = 1. The margins leave room for being one frame off,
    // which moves the colour by 0.017 and the size by 0.033.
    engine.runFrames(30);  // half way through the particle's life
    ASSERT_EQ(ps->particleCount(), 1u);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.size, 1.0f, 0.04f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindLocalOnesMoveWithTheSystem) {
    auto setup = [](ParticleSystem::SimulationSpace space) {
        // The space is captured by value because the returned callback runs after the outer call
        // has ended.
        return [space](ParticleSystem& p) {
            p.simulationSpace = space;
            p.rateOverTime = 0;
            p.bursts = {{0.0f, 1}};
            p.startSpeed = 0.0f;
            p.shape = ParticleSystem::Shape::Point;
            p.startLifetime = 10.0f;
        };
    };
    auto world = make(setup(ParticleSystem::SimulationSpace::World));
    auto local = make(setup(ParticleSystem::SimulationSpace::Local));
    // The burst has to happen at the origin, before the systems move. With no speed and a point
    // shape, any later offset comes from the system alone.
    engine.runFrames(1);
    world->transform().setPosition({10, 0, 0});
    local->transform().setPosition({10, 0, 0});
    engine.runFrames(1);
    EXPECT_NEAR(world->worldPosition(world->particles()[0]).x, 0.0f, 1e-4f);
    EXPECT_NEAR(local->worldPosition(local->particles()[0]).x, 10.0f, 1e-4f);
}

TEST_F(ParticleTest, GravityPullsParticlesDownAndShapesAimThem) {
    auto ps = make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.bursts = {{0.0f, 40}};
        p.shape = ParticleSystem::Shape::Cone;
        p.coneAngle = 20;
        p.startSpeed = 5.0f;
        p.gravityModifier = 1.0f;
        p.startLifetime = 10.0f;
    });
    engine.runFrames(30);
    for (const Particle& p : ps->particles()) {
        EXPECT_GT(p.position.z, 0.0f) << "a cone emits along +z";
        // A cone of 20 degrees gives at most 5 x 0.342 = 1.71 upwards, so after half a second
        // every particle must be falling faster than 2.29.
        EXPECT_LT(p.velocity.y, 5.0f * std::sin(glm::radians(20.0f)) - 4.0f) << "gravity has slowed every particle";
    }
}

}  // namespace
}  // namespace eng
