// Two engines in one process share nothing: each frame sees its own engine, and destroying
// either first leaves nothing that points at it.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_local.h"
#include "engine/core/scene_object.h"

using namespace eng;

namespace {

struct FrameTally {
    static inline EngineLocal<FrameTally, int> ticks{0};
};

// Notes which engine its own object and the facade name in each frame.
class EngineWitness : public Component {
public:
    std::vector<Engine*> own, facade;

protected:
    void update() override {
        own.push_back(&engine());
        facade.push_back(Engine::current());
        FrameTally::ticks = FrameTally::ticks.get() + 1;
        // Per-engine state reached from a component: its scene's own stamps move, not a shared one.
        transform().setPosition(transform().position() + Vec3(1, 0, 0));
    }
};

Ref<EngineWitness> addEngineWitness(Engine& e) {
    Engine::WorkScope work(e);
    return SceneObject::create("witness")->addComponent<EngineWitness>();
}

}  // namespace

TEST(TwoEngines, EachFrameSeesItsOwnEngineWhicheverGoesFirst) {
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first destroyed first" : "second destroyed first");
        auto a = std::make_unique<Engine>();
        auto b = std::make_unique<Engine>();
        Engine* rawA = a.get();
        Engine* rawB = b.get();
        // Two engines and no work in progress: the facade will not guess.
        EXPECT_EQ(Engine::current(), nullptr);
        auto wa = addEngineWitness(*a);
        auto wb = addEngineWitness(*b);
        uint64_t stampB = b->scene().transformStamp();

        a->step();
        b->step();
        a->step();
        EXPECT_EQ(wa->own, (std::vector<Engine*>{rawA, rawA}));
        EXPECT_EQ(wa->facade, (std::vector<Engine*>{rawA, rawA}));
        EXPECT_EQ(wb->own, (std::vector<Engine*>{rawB}));
        EXPECT_EQ(wb->facade, (std::vector<Engine*>{rawB}));
        EXPECT_EQ(b->scene().transformStamp(), stampB + 1);
        {
            Engine::WorkScope work(*a);
            EXPECT_EQ(FrameTally::ticks.get(), 2);
        }
        {
            Engine::WorkScope work(*b);
            EXPECT_EQ(FrameTally::ticks.get(), 1);
        }

        std::unique_ptr<Engine>& gone = firstGoesFirst ? a : b;
        std::unique_ptr<Engine>& stays = firstGoesFirst ? b : a;
        Ref<EngineWitness> stayingWitness = firstGoesFirst ? wb : wa;
        {
            // A scope whose engine dies inside it ends quietly.
            Engine::WorkScope work(*gone);
            gone.reset();
        }
        EXPECT_FALSE(firstGoesFirst ? wa : wb);
        // The one engine left is current between frames again, never the freed one.
        EXPECT_EQ(Engine::current(), stays.get());
        size_t before = stayingWitness->own.size();
        stays->step();
        ASSERT_EQ(stayingWitness->own.size(), before + 1);
        EXPECT_EQ(stayingWitness->facade.back(), stays.get());
        stays.reset();
        EXPECT_EQ(Engine::current(), nullptr);
        EXPECT_ANY_THROW(Engine::get());
    }
}

TEST(TwoEngines, AnEngineMadeDuringAnothersFrameLeavesItCurrent) {
    Engine outer;
    auto w = addEngineWitness(outer);
    struct NestedEngineMaker : Component {
        Engine* seenAfter = nullptr;
        void update() override {
            { Engine inner; }
            seenAfter = Engine::current();
        }
    };
    auto n = SceneObject::create("nested")->addComponent<NestedEngineMaker>();
    outer.step();
    EXPECT_EQ(n->seenAfter, &outer);
}

// An engine kept in a thread's or the process's statics is destroyed after the thread's own
// destructors have run; its going must still find the thread's engine lists intact.
TEST(TwoEngines, AnEngineHeldInAThreadLocalGoesAfterTheThreadsDestructors) {
    bool ran = false;
    std::thread([&] {
        thread_local std::unique_ptr<Engine> held;
        held = std::make_unique<Engine>();
        held->step();
        ran = Engine::current() == held.get();
    }).join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Engine::current(), nullptr);
}
