// Component lookup by type: bases, interfaces behind other bases, and types the component is not.
#include "engine/core/component_cast.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace eng {
namespace {

struct Speaker {
    virtual ~Speaker() = default;
    virtual int word() const = 0;
};
struct Counter {
    virtual ~Counter() = default;
    int count = 0;
};

struct Plain : Component {};
// The interfaces sit after other bases, so their address differs from the component's.
struct Loud : Component, Counter, Speaker {
    int word() const override { return 7; }
};
struct Louder : Loud {
    int word() const override { return 9; }
};

TEST(ComponentCast, FindsBasesAndInterfacesAtTheirOwnAddressAndNothingElse) {
    Engine engine;
    engine.registerScene("S", [] {});
    engine.loadSceneNow("S");
    auto o = SceneObject::create("O");
    auto plain = o->addComponent<Plain>();
    auto loud = o->addComponent<Loud>();
    auto louder = o->addComponent<Louder>();

    // Asked twice: the second answer comes from the table.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(componentCast<Speaker>(plain.get()), nullptr);
        EXPECT_EQ(componentCast<Speaker>(loud.get()), static_cast<Speaker*>(loud.get()));
        EXPECT_EQ(componentCast<Counter>(louder.get()), static_cast<Counter*>(louder.get()));
        EXPECT_EQ(componentCast<Loud>(louder.get()), static_cast<Loud*>(louder.get()));
        EXPECT_EQ(componentCast<Louder>(loud.get()), nullptr);
        EXPECT_EQ(componentCast<Component>(plain.get()), plain.get());

        auto speakers = o->getComponents<Speaker>();
        ASSERT_EQ(speakers.size(), 2u);
        EXPECT_EQ(speakers[0]->word(), 7);
        EXPECT_EQ(speakers[1]->word(), 9);
        EXPECT_EQ(o->getComponent<Louder>().get(), louder.get());
    }

    // A handle found by interface empties with its component.
    auto speaker = o->getComponent<Speaker>();
    destroy(loud);
    engine.runFrames(1);
    EXPECT_FALSE(speaker);
    EXPECT_EQ(o->getComponent<Speaker>()->word(), 9);
}

}  // namespace
}  // namespace eng
