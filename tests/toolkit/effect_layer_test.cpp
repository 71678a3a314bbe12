// The effect layer's pools, its failures, and the three effect templates it plays.
#include "toolkit/effect_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/effects/effects.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

namespace {

// Two playable templates show that pools are kept apart by path; the third has no particle system
// and exercises the error branch.
const char* kQuick = "Test/quick";
const char* kOther = "Test/other";
const char* kBare = "Test/bare";

// A burst that lives 0.2 s.
eng::Ref<eng::SceneObject> quickEffect(const char* name) {
    auto o = eng::SceneObject::create(name);
    auto ps = o->addComponent<eng::ParticleSystem>();
    // A looping system would never stop playing, and its object would never become free for reuse.
    ps->loop = false;
    ps->duration = 0.05f;
    ps->rateOverTime = 0;
    // Five particles at time 0 and none over time, so all of them die together about 0.2 s later.
    ps->bursts = {{0, 5}};
    ps->startLifetime = 0.2f;
    return o;
}

// EffectLayer::play is static and finds the layer through instance(), so the scene has to hold one
// before a test plays anything. The tests then read the pools of that layer to see which object
// was taken.
class EffectLayerTest : public ::testing::Test {
protected:
    EffectLayerTest() {
        // Supplies the templates behind the EffectType paths, which the last tests play; the
        // others use the small ones registered below.
        content::installEffects(engine);
        auto& res = engine.resources();
        res.registerTemplate(kQuick, [] { return quickEffect("quick"); });
        res.registerTemplate(kOther, [] { return quickEffect("other"); });
        res.registerTemplate(kBare, [] { return eng::SceneObject::create("bare"); });
        engine.registerScene("S", [this] { layer = eng::SceneObject::create("Effects")->addComponent<EffectLayer>(); });
        engine.loadSceneNow("S");
    }
    const std::vector<eng::Ref<eng::SceneObject>>& pool(const std::string& url) { return layer->pool(url); }
    // Needs an object with a particle system, so it can't be asked about a clone of kBare.
    static bool playing(const eng::Ref<eng::SceneObject>& o) {
        return o->getComponent<eng::ParticleSystem>()->isPlaying();
    }

    eng::Engine engine;
    eng::Ref<EffectLayer> layer;
};

TEST_F(EffectLayerTest, TwoAtOnceMakeTwoObjectsAndALaterOneReusesTheFirst) {
    EffectLayer::play(kQuick, {1, 2, 3});
    EffectLayer::play(kQuick, {4, 5, 6});
    ASSERT_EQ(pool(kQuick).size(), 2u);
    // Refs are copied out of the pool so that later checks can tell which of the two objects was
    // reused.
    auto first = pool(kQuick)[0], second = pool(kQuick)[1];
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().position(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(second->transform().position(), eng::Vec3(4, 5, 6));
    EXPECT_EQ(first->transform().parent(), &layer->object());
    // No frame has run yet: an object counts as playing from the play call itself, which is what
    // keeps the second call from taking the first object.
    EXPECT_TRUE(playing(first) && playing(second));

    engine.runFrames(30);  // half a second: both are done
    EXPECT_FALSE(playing(first) || playing(second));
    // Both objects are free now, and the pool hands out the earliest one. The second stays idle.
    EffectLayer::play(kQuick, {7, 8, 9});
    EXPECT_EQ(pool(kQuick).size(), 2u);
    EXPECT_TRUE(playing(first));
    EXPECT_FALSE(playing(second));
    EXPECT_EQ(first->transform().position(), eng::Vec3(7, 8, 9));
    // Particles appear only when a frame runs. This shows that the reused object really emits
    // again and isn't merely marked as playing.
    engine.step();
    EXPECT_GT(first->getComponent<eng::ParticleSystem>()->particleCount(), 0u);
}

TEST_F(EffectLayerTest, APlayingObjectIsNotTakenButAFinishedOneIs) {
    EffectLayer::play(kQuick, {});
    // Each lives about 13 frames from its burst.
    engine.runFrames(6);
    EffectLayer::play(kQuick, {});  // the first still plays
    EXPECT_EQ(pool(kQuick).size(), 2u);
    engine.runFrames(9);  // the first has finished, the second not yet
    // At this point the first effect is 15 frames old and the second 9, on either side of the 13
    // frame life. The asserts confirm that before the reuse check, which would mean nothing if the
    // timing were off.
    ASSERT_FALSE(playing(pool(kQuick)[0]));
    ASSERT_TRUE(playing(pool(kQuick)[1]));
    EffectLayer::play(kQuick, {});
    EXPECT_EQ(pool(kQuick).size(), 2u);
}

TEST_F(EffectLayerTest, PathsNeverShareObjects) {
    EffectLayer::play(kQuick, {});
    // Lets the first object finish, so it would be free to take if pools were shared between
    // paths.
    engine.runFrames(30);
    EffectLayer::play(kOther, {});
    ASSERT_EQ(pool(kOther).size(), 1u);
    EXPECT_NE(pool(kOther)[0], pool(kQuick)[0]);
    EXPECT_EQ(pool(kOther)[0]->name(), "other");
    EXPECT_FALSE(playing(pool(kQuick)[0]));
}

TEST_F(EffectLayerTest, AMissingTemplateFailsAndLeavesThePoolAlone) {
    // Caught by hand because the exact message, including the path asked for, is part of what is
    // checked.
    try {
        EffectLayer::play("Prefab/effect/none", {});
        FAIL() << "no error";
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "加载预制体路径不存在：Prefab/effect/none");
    }
    EXPECT_TRUE(pool("Prefab/effect/none").empty());
}

TEST_F(EffectLayerTest, ATemplateWithoutParticlesLogsOncePerCloneAndPlaysNothing) {
    // Has to exist before the first play, since the message is logged while that call makes the
    // clone.
    eng::LogCapture log;
    EffectLayer::play(kBare, {1, 0, 0});
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "播放粒子出现错误：示例的预制体没有ParticleSystem"));
    ASSERT_EQ(pool(kBare).size(), 1u);
    EXPECT_EQ(pool(kBare)[0]->transform().parent(), &layer->object());
    // The clone cannot play, so it is free again at once: reused, without a new message.
    EffectLayer::play(kBare, {2, 0, 0});
    EffectLayer::play(kBare, {3, 0, 0});
    engine.step();
    EXPECT_EQ(pool(kBare).size(), 1u);
    // Three plays but one message: the error belongs to creating the clone, not to playing it.
    EXPECT_EQ(log.count("播放粒子出现错误"), 1);
}

TEST_F(EffectLayerTest, ADestroyedPoolObjectIsPassedOver) {
    EffectLayer::play(kQuick, {});
    engine.runFrames(30);
    eng::destroy(pool(kQuick)[0]);
    // Lets the destruction take effect, so the next play meets a dead entry in the pool.
    engine.step();
    EffectLayer::play(kQuick, {});
    // The dead entry keeps its slot and a new object is added behind it, which makes two and puts
    // the playing one at index 1.
    ASSERT_EQ(pool(kQuick).size(), 2u);
    EXPECT_TRUE(playing(pool(kQuick)[1]));
}

TEST_F(EffectLayerTest, TheNewestLayerServesAndASceneWithoutOneCannotPlay) {
    // Created while the scene's own layer is still alive, so both exist and the play call has to
    // choose.
    auto second = eng::SceneObject::create("More")->addComponent<EffectLayer>();
    EffectLayer::play(kQuick, {});
    EXPECT_EQ(second->pool(kQuick).size(), 1u);
    EXPECT_TRUE(layer->pool(kQuick).empty());

    engine.registerScene("Empty", [] {});
    // Loading a scene without a layer takes both old ones away, so instance() is empty and play
    // has nothing to work on.
    engine.loadSceneNow("Empty");
    EXPECT_FALSE(EffectLayer::instance());
    EXPECT_THROW(EffectLayer::play(kQuick, {}), eng::NullReferenceError);
}

// The three effects: each shows particles at the requested point and finishes by itself soon,
// so its object returns to the pool.
TEST_F(EffectLayerTest, TheEffectTemplatesPlayAndFinish) {
    for (const std::string& path : {EffectType::kSmoke, EffectType::kSpark, EffectType::kMagicNovaBlue}) {
        const eng::Vec3 at{2, 1, 5};
        EffectLayer::play(path, at);
        // All three effects share one layer, yet each path starts with its own empty pool, so the
        // count is one every time.
        ASSERT_EQ(pool(path).size(), 1u) << path;
        auto fx = pool(path)[0];
        engine.step();
        auto ps = fx->getComponent<eng::ParticleSystem>();
        ASSERT_TRUE(ps) << path;
        ASSERT_GT(ps->particleCount(), 0u) << path;
        for (const auto& p : ps->particles()) EXPECT_LT(glm::distance(ps->worldPosition(p), at), 1.0f) << path;
        int frames = 1;
        // 600 frames only bound the loop. The real limit is checked after it: under 120 frames, or
        // two seconds.
        while (ps->isPlaying() && frames < 600) {
            engine.step();
            ++frames;
        }
        EXPECT_LT(frames, 120) << path << " lasts too long for a one-shot";
        // Child systems are done too.
        for (auto& s : fx->getComponentsInChildren<eng::ParticleSystem>(true)) EXPECT_TRUE(s->isStopped()) << path;
        // Playing again without the pool growing shows that the finished object was accepted for
        // reuse.
        EffectLayer::play(path, at);
        EXPECT_EQ(pool(path).size(), 1u) << path;
    }
}

TEST_F(EffectLayerTest, TheNovaIsAFlatRingWithRisingSparkles) {
    EffectLayer::play(EffectType::kMagicNovaBlue, {0, 0, 0});
    // Ten frames, a sixth of a second, give the ring time to spread away from its centre before
    // its shape is measured.
    engine.runFrames(10);
    auto fx = pool(EffectType::kMagicNovaBlue)[0];
    auto ring = fx->getComponent<eng::ParticleSystem>();
    ASSERT_GT(ring->particleCount(), 20u);
    // Nearly all fly out along the floor; the few born at the disc's centre lean upwards.
    size_t flat = 0;
    for (const auto& p : ring->particles()) {
        eng::Vec3 w = ring->worldPosition(p);
        // Flat means that vertical speed is under a tenth of the total speed, and the particle
        // must also be more than 0.3 from the centre.
        if (std::abs(p.velocity.y) < 0.1f * glm::length(p.velocity) && std::hypot(w.x, w.z) > 0.3f) ++flat;
    }
    // At least 85 percent, compared in whole numbers: of 40 particles, 34 must be flat, since 34 x
    // 100 = 40 x 85.
    EXPECT_GE(flat * 100, ring->particleCount() * 85);
    // The sparkles are a separate particle system on a child object, found by name.
    auto sparkles = fx->transform().find("sparkles")->getComponent<eng::ParticleSystem>();
    ASSERT_GT(sparkles->particleCount(), 0u);
    for (const auto& p : sparkles->particles()) EXPECT_GT(p.velocity.y, 0.0f);
}

TEST_F(EffectLayerTest, SparksAreBrightAndFall) {
    EffectLayer::play(EffectType::kSpark, {0, 0, 0});
    engine.step();
    auto ps = pool(EffectType::kSpark)[0]->getComponent<eng::ParticleSystem>();
    EXPECT_TRUE(ps->additive);
    // Falling is judged by vertical velocity, not height, so it shows even while a spark is still
    // on its way up.
    float startY = 0;
    for (const auto& p : ps->particles()) startY += p.velocity.y;
    engine.runFrames(10);
    float laterY = 0;
    for (const auto& p : ps->particles()) laterY += p.velocity.y;
    EXPECT_LT(laterY / float(ps->particleCount()), startY / 26.0f);
}

}  // namespace
