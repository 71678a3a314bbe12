// Component lookup by type: bases, interfaces behind other bases, and types the component is not.
#include "engine/core/component_cast.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace eng {
namespace {

struct CastSpeaker {
    virtual ~CastSpeaker() = default;
    virtual int word() const = 0;
};
struct CastCounter {
    virtual ~CastCounter() = default;
    int count = 0;
};

struct CastPlain : Component {};
// The interfaces sit after other bases, so their address differs from the component's.
struct CastLoud : Component, CastCounter, CastSpeaker {
    int word() const override { return 7; }
};
struct CastLouder : CastLoud {
    int word() const override { return 9; }
};

TEST(ComponentCast, FindsBasesAndInterfacesAtTheirOwnAddressAndNothingElse) {
    Engine engine;
    engine.registerScene("S", [] {});
    engine.loadSceneNow("S");
    auto o = SceneObject::create("O");
    auto plain = o->addComponent<CastPlain>();
    auto loud = o->addComponent<CastLoud>();
    auto louder = o->addComponent<CastLouder>();

    // Asked twice: the second answer comes from the table.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(componentCast<CastSpeaker>(plain.get()), nullptr);
        EXPECT_EQ(componentCast<CastSpeaker>(loud.get()), static_cast<CastSpeaker*>(loud.get()));
        EXPECT_EQ(componentCast<CastCounter>(louder.get()), static_cast<CastCounter*>(louder.get()));
        EXPECT_EQ(componentCast<CastLoud>(louder.get()), static_cast<CastLoud*>(louder.get()));
        EXPECT_EQ(componentCast<CastLouder>(loud.get()), nullptr);
        EXPECT_EQ(componentCast<Component>(plain.get()), plain.get());

        auto speakers = o->getComponents<CastSpeaker>();
        ASSERT_EQ(speakers.size(), 2u);
        EXPECT_EQ(speakers[0]->word(), 7);
        EXPECT_EQ(speakers[1]->word(), 9);
        EXPECT_EQ(o->getComponent<CastLouder>().get(), louder.get());
    }

    // A handle found by interface empties with its component.
    auto speaker = o->getComponent<CastSpeaker>();
    destroy(loud);
    engine.runFrames(1);
    EXPECT_FALSE(speaker);
    EXPECT_EQ(o->getComponent<CastSpeaker>()->word(), 9);
}

}  // namespace
}  // namespace eng
