// The picker entry, the ornament and the holder of the dragged ornament, each on its own.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "games/christmas_tree/christmas_item.h"
#include "games/christmas_tree/move_item.h"
#include "games/christmas_tree/thumb_manager.h"

namespace {

// Tests entry, ornament and holder on an engine with the UI installed and an empty scene, without
// the real tree scene. The helpers build objects by hand and wire the fields a scene would fill; a
// test then calls methods directly and runs frames so that scale animations and destruction can
// take effect. Entries hide and return by scale, while ornaments depend on stopMove(), whose
// argument tells whether the drop was on the tree. GoogleTest builds a new fixture for each test,
// so no engine state carries over.
class DecorationItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::installUi(engine);
        // The scene is registered before it is loaded by name; its empty builder leaves the tests
        // to create their own objects.
        engine.registerScene("S", [] {});
        engine.loadSceneNow("S");
    }

    // The lock is a separate child object, so its active state can be checked apart from the
    // entry's.
    eng::Ref<ChristmasItem> makeEntry() {
        auto o = eng::SceneObject::create("Entry");
        auto lock = eng::SceneObject::create("Lock", o);
        auto icon = eng::SceneObject::create("Icon", o)->addComponent<eng::Image>();
        auto item = o->addComponent<ChristmasItem>();
        item->icon = icon;
        item->video = lock;
        return item;
    }
    eng::Ref<MoveItem> makeOrnament(eng::Vec3 where) {
        auto o = eng::SceneObject::create("Ornament");
        o->transform().setPosition(where);
        auto image = o->addComponent<eng::Image>();
        auto item = o->addComponent<MoveItem>();
        item->icon = image;
        return item;
    }
    float scaleOf(const eng::Ref<eng::SceneObject>& o) { return o->transform().localScale().x; }

    eng::Engine engine;
};

TEST_F(DecorationItemsTest, EntryInitShowsIconLockAndIndexAndUnlockDropsTheLock) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = "deco_bell_icon";
    // The unlocked case also shows that unlock() on an entry without a lock leaves it unlocked.
    for (bool locked : {true, false}) {
        auto item = makeEntry();
        item->init(sprite, locked, 5);
        EXPECT_EQ(item->icon->spriteName(), "deco_bell_icon");
        EXPECT_EQ(item->video->activeSelf(), locked);
        EXPECT_EQ(item->index, 5);
        item->unlock();
        EXPECT_FALSE(item->video->activeSelf());
    }
}

TEST_F(DecorationItemsTest, ShowGrowsAHiddenEntryInAFifthOfASecondAndLeavesAVisibleOneAlone) {
    auto item = makeEntry();
    auto o = item->objectRef();
    item->hide();
    EXPECT_EQ(o->transform().localScale(), eng::Vec3(0, 0, 0));
    item->show();
    // At 60 frames a second the grow of 0.2 s takes 12 frames. Six land midway, and seven more
    // make 13, just past the end.
    engine.runFrames(6);
    EXPECT_GT(scaleOf(o), 0.2f);
    EXPECT_LT(scaleOf(o), 1.0f);
    engine.runFrames(7);
    EXPECT_FLOAT_EQ(scaleOf(o), 1.0f);

    // Not hidden, not exactly 1: untouched.
    o->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    // show() starts from a hidden entry at scale zero; at 0.5 it must neither restart the grow nor
    // snap to 1.
    item->show();
    engine.runFrames(20);
    EXPECT_FLOAT_EQ(scaleOf(o), 0.5f);
}

TEST_F(DecorationItemsTest, HideDuringTheGrowKeepsTheEntryHidden) {
    auto item = makeEntry();
    auto o = item->objectRef();
    item->hide();
    item->show();
    engine.runFrames(4);
    // Hiding has to end the running grow as well as set the scale to zero, or the next frames
    // would enlarge the entry again.
    item->hide();
    engine.runFrames(20);
    EXPECT_EQ(o->transform().localScale(), eng::Vec3(0, 0, 0));
}

TEST_F(DecorationItemsTest, OrnamentInitAndSetPositionKeepItsDepth) {
    auto item = makeOrnament({10, 20, 7});
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = "deco_star";
    item->init(sprite, 1.2f, 3);
    EXPECT_EQ(item->icon->spriteName(), "deco_star");
    EXPECT_FLOAT_EQ(scaleOf(item->objectRef()), 1.2f);
    EXPECT_EQ(item->index, 3);
    // Takes x and y alone, so z stays at the 7 given at creation.
    item->setPosition({300, 400});
    EXPECT_EQ(item->transform().position(), eng::Vec3(300, 400, 7));
}

TEST_F(DecorationItemsTest, ANewOrnamentDroppedOffTheTreeIsDestroyed) {
    auto item = makeOrnament({0, 0, 0});
    auto o = item->objectRef();
    item->setPosition({50, 50});
    // It has never rested on the tree, so there is no place to go back to and it is destroyed.
    item->stopMove(false);
    engine.step();
    // The reference tests false once its object is gone, which is why it was taken before the
    // drop.
    EXPECT_FALSE(o);
}

TEST_F(DecorationItemsTest, ARestedOrnamentMovesItsRestOnTheTreeAndPopsBackFromElsewhere) {
    auto item = makeOrnament({0, 0, 0});
    auto o = item->objectRef();
    // No sprite is needed here; the call sets 0.8 as the size the pop must grow back to.
    item->init(nullptr, 0.8f, 0);
    item->setPosition({100, 200});
    item->stopMove(true);
    EXPECT_TRUE(item->hasRested());
    // Another spot on the tree becomes its resting place.
    item->setPosition({150, 260});
    item->stopMove(true);
    EXPECT_EQ(item->restingPlace(), eng::Vec3(150, 260, 0));

    item->setPosition({600, 40});
    item->stopMove(false);
    // The position jumps back at once and only the scale is animated, starting from zero.
    EXPECT_EQ(item->transform().position(), eng::Vec3(150, 260, 0));
    EXPECT_FLOAT_EQ(scaleOf(o), 0.0f);
    engine.runFrames(6);
    EXPECT_GT(scaleOf(o), 0.1f);
    EXPECT_LT(scaleOf(o), 0.8f);
    engine.runFrames(7);
    EXPECT_FLOAT_EQ(scaleOf(o), 0.8f);
}

TEST_F(DecorationItemsTest, ASecondSpringBackDuringThePopStillReturnsToTheOrnamentsOwnSize) {
    auto item = makeOrnament({0, 0, 0});
    auto o = item->objectRef();
    item->setPosition({100, 200});
    item->stopMove(true);
    item->stopMove(false);
    engine.runFrames(3);
    // This arrives three frames into the first pop, when the scale is still partial. Taking that
    // scale as the target would leave the ornament small for good; it must end at 1, its size
    // without init().
    item->stopMove(false);
    engine.runFrames(20);
    EXPECT_FLOAT_EQ(scaleOf(o), 1.0f);
}

TEST_F(DecorationItemsTest, CatchKeepsTheFirstOrnamentUntilRemove) {
    auto thumb = eng::SceneObject::create("Control")->addComponent<ThumbManager>();
    auto first = eng::SceneObject::create("First");
    auto second = eng::SceneObject::create("Second");
    EXPECT_FALSE(thumb->getTarget());
    thumb->catchItem(first);
    // Ignored while the first is held, so a second catch cannot replace the ornament being
    // dragged.
    thumb->catchItem(second);
    EXPECT_EQ(thumb->getTarget().get(), first.get());
    thumb->remove();
    EXPECT_FALSE(thumb->getTarget());
    thumb->catchItem(second);
    EXPECT_EQ(thumb->getTarget().get(), second.get());
    // A destroyed ornament counts as none.
    eng::destroy(second);
    // The holder was not told of the destruction; after this step getTarget() must report nothing
    // by itself, without a call to remove().
    engine.step();
    EXPECT_FALSE(thumb->getTarget());
}

}  // namespace
