// The object pool: count + 1 clones at start, inactive ones handed out first, growth when all are in use.
#include "toolkit/node_pool.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

// Drives a NodePool on a Holder object whose prefab is a registered template, and checks which
// clones it hands out and in what state. Clones stay in the pool's list for as long as they live,
// and their active flag alone tells whether they are in use: get() switches one on, put() switches
// it off. The prefab is assigned while the scene loads, ahead of any init() or get().
class NodePoolTest : public ::testing::Test {
protected:
    NodePoolTest() {
        engine.resources().registerTemplate("Test/node", [] {
            auto o = eng::SceneObject::create("node");
            // A position other than zero shows whether clones keep the template's local placement
            // under their parent.
            o->transform().setLocalPosition({0, 1, 0});
            return o;
        });
        engine.registerScene("S", [this] {
            holder = eng::SceneObject::create("Holder");
            pool = holder->addComponent<NodePool>();
            pool->prefab = engine.resources().getTemplate("Test/node");
        });
        engine.loadSceneNow("S");
    }
    eng::Engine engine;
    eng::Ref<eng::SceneObject> holder;
    eng::Ref<NodePool> pool;
};

TEST_F(NodePoolTest, InitMakesOneMoreThanAskedAllInactive) {
    for (int count : {0, 3}) {
        // Both passes share one pool, so it is emptied first; on the first pass the list is
        // already empty. Counts 0 and 3 then give 1 and 4 clones.
        pool->clear();
        pool->init(count, holder);
        ASSERT_EQ(pool->clones.size(), size_t(count + 1));
        for (auto& c : pool->clones) {
            EXPECT_FALSE(c->activeSelf());
            EXPECT_EQ(c->transform().parent(), holder.get());
            EXPECT_EQ(c->transform().localPosition(), eng::Vec3(0, 1, 0));
        }
    }
}

TEST_F(NodePoolTest, GetHandsOutInactiveClonesFirstThenGrows) {
    pool->init(1, holder);
    // The declarators run left to right, so a receives the first clone and b the second.
    auto a = pool->get(), b = pool->get();
    EXPECT_EQ(a, pool->clones[0]);
    EXPECT_EQ(b, pool->clones[1]);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    auto c = pool->get();  // all in use: one more
    EXPECT_EQ(pool->clones.size(), 3u);
    EXPECT_EQ(c, pool->clones[2]);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().parent(), holder.get());

    pool->put(b);
    EXPECT_FALSE(b->activeSelf());
    // b is the only inactive clone, so it comes back and the list does not grow.
    EXPECT_EQ(pool->get(), b);
    EXPECT_EQ(pool->clones.size(), 3u);

    pool->putAll();
    for (auto& x : pool->clones) EXPECT_FALSE(x->activeSelf());
    // With every clone free, the search starts at the front of the list again.
    EXPECT_EQ(pool->get(), a);
}

TEST_F(NodePoolTest, PutAcceptsAnyObject) {
    auto stranger = eng::SceneObject::create("stranger");
    pool->put(stranger);
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_TRUE(pool->clones.empty());
    // An empty reference throws instead of being ignored.
    EXPECT_THROW(pool->put({}), eng::NullReferenceError);
}

TEST_F(NodePoolTest, WithoutInitClonesGoToTheRoot) {
    auto c = pool->get();
    EXPECT_EQ(pool->clones.size(), 1u);
    EXPECT_EQ(c->transform().parent(), nullptr);
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(NodePoolTest, ClearDestroysEveryCloneAndDestroyedOnesAreSkipped) {
    pool->init(2, holder);
    // A copy of the references, needed to look at the clones after clear() has emptied the list.
    auto kept = pool->clones;
    pool->clear();
    EXPECT_TRUE(pool->clones.empty());
    engine.step();
    for (auto& c : kept) EXPECT_FALSE(c);

    // A clone destroyed by someone else is passed over.
    pool->init(1, holder);
    eng::destroy(pool->clones[0]);
    engine.step();
    auto got = pool->get();
    // The destroyed clone still occupies slot 0, so the search has to step over it.
    EXPECT_EQ(got, pool->clones[1]);
}

}  // namespace
