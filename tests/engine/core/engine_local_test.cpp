// Class statics kept per engine: each engine starts from the initial value and takes its value
// with it when it goes.
#include "engine/core/engine_local.h"

#include <gtest/gtest.h>

#include <memory>

using namespace eng;

namespace {
struct Holder {
    static inline EngineLocal<Holder, std::shared_ptr<int>> current;
    static inline EngineLocal<Holder, bool> on{true};
};
}  // namespace

TEST(EngineLocal, EachEngineHasItsOwnValueAndDropsItWhenItGoes) {
    std::weak_ptr<int> kept;
    {
        Engine first;
        EXPECT_FALSE(Holder::current);
        EXPECT_TRUE(Holder::on.get());
        Holder::current = std::make_shared<int>(7);
        Holder::on = false;
        kept = Holder::current.get();
        EXPECT_EQ(*Holder::current, 7);
        {
            // A second engine while the first exists (a test's runner inside a fixture); the
            // work on it says which engine is meant.
            Engine second;
            Engine::WorkScope work(second);
            EXPECT_FALSE(Holder::current);
            EXPECT_TRUE(Holder::on.get());
            Holder::current = std::make_shared<int>(8);
        }
        EXPECT_EQ(*Holder::current, 7);
        Holder::current.reset();
        EXPECT_FALSE(Holder::current);
        Holder::current = std::make_shared<int>(9);
        kept = Holder::current.get();
    }
    EXPECT_TRUE(kept.expired());
    Engine third;
    EXPECT_FALSE(Holder::current);
    EXPECT_TRUE(Holder::on.get());
}

TEST(EngineLocal, WithoutAnEngineThereIsNothingToRead) { EXPECT_ANY_THROW(Holder::current.get()); }
