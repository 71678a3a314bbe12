// Picking items: highlight under the finger, sending to the bar, flights, the slot spin, floor
// contact and items without a rigid body.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"
#include "match_three_fixture.h"
#include "shell/panel_manager.h"

namespace {

bool outlined(const eng::Ref<ClickItemController>& i) { return eng::OutlineHighlight::isOutlined(i->object()); }
bool kinematic(const eng::Ref<ClickItemController>& i) {
    return i->object().getComponent<eng::Rigidbody>()->isKinematic();
}
bool colliderOn(const eng::Ref<ClickItemController>& i) { return i->object().getComponent<eng::Collider>()->enabled(); }
float scaleOf(const eng::Ref<ClickItemController>& i) { return i->object().transform().localScale().x; }

}  // namespace

class MatchThreeItemTest : public MatchThreeTest {
protected:
    void SetUp() override {
        MatchThreeTest::SetUp();
        load(twoKinds);
        waitForLevel();
    }
    // Two items a finger can reach, of different kinds when asked.
    std::pair<Item, Item> twoPickable(bool differentKinds = false) {
        std::vector<Item> reach;
        for (auto& i : items())
            if (pickable(i)) reach.push_back(i);
        for (auto& a : reach)
            for (auto& b : reach)
                if (a != b && (!differentKinds || a->data.id != b->data.id) &&
                    glm::distance(screenOf(a), screenOf(b)) > 60)
                    return {a, b};
        ADD_FAILURE() << "no two reachable items";
        return {};
    }
    // A point on the floor with nothing else under it.
    eng::Vec2 emptyFloor() {
        for (float y = 300; y < 1100; y += 20)
            for (float x = 80; x < 640; x += 20) {
                eng::RaycastHit hit;
                if (eng::Physics::raycast(camera().screenPointToRay(eng::Vec2(x, y)), hit) &&
                    hit.object->name() == "Floor")
                    return {x, y};
            }
        ADD_FAILURE() << "no free floor";
        return {};
    }
};

TEST_F(MatchThreeItemTest, ItemsRestSmallerThanTheirTemplateAndAPressHighlightsAndLiftsThem) {
    auto [a, b] = twoPickable();
    for (auto& i : items()) {
        EXPECT_NEAR(scaleOf(i), 1 / 1.2f, 1e-4f);
        EXPECT_FALSE(outlined(i));
        EXPECT_FALSE(kinematic(i));
        EXPECT_TRUE(colliderOn(i));
    }
    float y = a->object().transform().localPosition().y;
    press(screenOf(a));
    EXPECT_EQ(manager().select, a->objectRef());
    EXPECT_TRUE(outlined(a));
    EXPECT_TRUE(kinematic(a));
    EXPECT_NEAR(scaleOf(a), 1.0f, 1e-4f);
    EXPECT_NEAR(a->object().transform().localPosition().y, y + 0.3f, 1e-3f);
    // Held still while highlighted.
    engine().runFrames(30);
    EXPECT_NEAR(a->object().transform().localPosition().y, y + 0.3f, 1e-3f);

    // A drag onto another item moves the highlight; the release sends that one.
    drag(screenOf(b));
    EXPECT_FALSE(outlined(a));
    EXPECT_FALSE(kinematic(a));
    EXPECT_NEAR(scaleOf(a), 1 / 1.2f, 1e-4f);
    EXPECT_TRUE(outlined(b));
    release(screenOf(b));
    EXPECT_EQ(bar().grids[0]->go, b->objectRef());
    EXPECT_TRUE(bar().grids[0]->isLock);
    EXPECT_FALSE(inBar(a));
    EXPECT_EQ(sounds("Click"), 1);
    // A falls back to the floor.
    engine().runFrames(90);
    EXPECT_LT(a->object().transform().localPosition().y, y + 0.1f);
}

TEST_F(MatchThreeItemTest, OnlyTheFirstFingerPicks) {
    using T = eng::PointerEvent::Type;
    auto [a, b] = twoPickable();
    // A second finger alone, and a second finger sliding while the first holds an item.
    queue(T::Down, screenOf(a), 1);
    engine().step();
    EXPECT_FALSE(manager().select);
    queue(T::Up, screenOf(a), 1);
    engine().step();
    EXPECT_FALSE(inBar(a));
    press(screenOf(a));
    queue(T::Down, screenOf(b), 1);
    engine().step();
    queue(T::Move, screenOf(b) + eng::Vec2(5, 5), 1);
    engine().step();
    EXPECT_EQ(manager().select, a->objectRef());
    EXPECT_FALSE(outlined(b));
    queue(T::Up, screenOf(b), 1);
    engine().step();
    EXPECT_FALSE(inBar(b));
    release(screenOf(a));
    EXPECT_TRUE(inBar(a));
    EXPECT_FALSE(inBar(b));
    EXPECT_EQ(sounds("Click"), 1);
}

TEST_F(MatchThreeItemTest, ADragOntoEmptyFloorDropsTheHighlightAndTheReleaseSendsNothing) {
    auto [a, b] = twoPickable();
    (void)b;
    press(screenOf(a));
    eng::Vec2 floor = emptyFloor();
    drag(floor);
    release(floor);
    EXPECT_FALSE(manager().select);
    EXPECT_EQ(bar().check(), 0);
    EXPECT_EQ(sounds("Click"), 0);
    for (auto& i : items()) EXPECT_FALSE(outlined(i));
    EXPECT_NEAR(scaleOf(a), 1 / 1.2f, 1e-4f);
}

TEST_F(MatchThreeItemTest, AnItemFliesToItsSlotInOneFlightAndThenSpinsWithTheOthers) {
    auto [a, b] = twoPickable();
    (void)b;
    send(a);
    EXPECT_FALSE(colliderOn(a));
    EXPECT_TRUE(kinematic(a));
    EXPECT_FALSE(outlined(a));
    EXPECT_NEAR(scaleOf(a), 1 / 1.2f, 1e-4f);
    EXPECT_NEAR(a->view->pickedFrom().x, a->object().transform().localPosition().x, 0.05f);
    eng::Vec3 target = bar().grids[0]->transform().position() + eng::Vec3(0, 0.5f, 0);
    engine().runFrames(frames(1.0f) - 4);
    EXPECT_GT(glm::distance(a->object().transform().position(), target), 1e-3f);
    EXPECT_FALSE(log().contains("flyEnd+++++++"));
    engine().runFrames(4);
    EXPECT_NEAR(glm::distance(a->object().transform().position(), target), 0.0f, 1e-3f);
    EXPECT_EQ(log().count("flyEnd+++++++"), 1);
    EXPECT_EQ(log().count("Check!!!"), 1);
    EXPECT_TRUE(a->view->rotating());
    // The spin: moveRotation's z turns at 20 degrees a second and the item follows it, in its kind's pose.
    float z = constVal().moveRotation.z;
    engine().runFrames(30);
    EXPECT_NEAR(constVal().moveRotation.z, z - 10.0f, 0.05f);
    eng::Quat want = eng::quatFromEuler(constVal().moveRotation);
    if (auto pose = a->object().getComponent<SlotPose>()) want = want * eng::quatFromEuler(pose->tilt);
    EXPECT_GT(std::abs(glm::dot(a->object().transform().localRotation(), want)), 0.9999f);
    // Still there, held by the bar.
    EXPECT_NEAR(glm::distance(a->object().transform().position(), target), 0.0f, 1e-3f);
}

TEST_F(MatchThreeItemTest, TheSpinAngleWrapsBelowMinus360) {
    constVal().moveRotation.z = -359.0f;
    engine().runFrames(6);
    // Six frames turn it by 2 degrees, past -360 and back by a whole turn.
    EXPECT_NEAR(constVal().moveRotation.z, -359.0f - 2.0f + 360.0f, 0.01f);
}

TEST_F(MatchThreeItemTest, AReleaseWithEveryFreeSlotReservedSendsNothingAndKeepsTheHighlight) {
    std::vector<Item> reach;
    for (auto& i : items())
        if (pickable(i)) reach.push_back(i);
    ASSERT_GE(reach.size(), 4u);
    // Three sent in quick succession: all three slots reserved while they fly.
    for (int k = 0; k < 3; ++k) send(reach[k]);
    ASSERT_FALSE(bar().getGrid());
    Item d;
    for (size_t k = 3; k < reach.size() && !d; ++k)
        if (pickable(reach[k])) d = reach[k];
    ASSERT_TRUE(d);
    send(d);
    EXPECT_FALSE(inBar(d));
    EXPECT_TRUE(outlined(d));
    EXPECT_TRUE(kinematic(d));
    EXPECT_NEAR(scaleOf(d), 1.0f, 1e-4f);
    EXPECT_EQ(sounds("Click"), 3);
}

TEST_F(MatchThreeItemTest, PressingWhereAnItemFliesPicksWhatLiesBehindIt) {
    auto [a, b] = twoPickable();
    (void)b;
    send(a);
    engine().runFrames(frames(0.5f));
    eng::Vec2 p = screenOf(a);
    press(p);
    EXPECT_NE(manager().select, a->objectRef());
    release(p);
    EXPECT_EQ(bar().grids[0]->go, a->objectRef());
    EXPECT_NE(bar().grids[1]->go, a->objectRef());
}

TEST_F(MatchThreeItemTest, APressOnTheUiPicksNothingSoTheSettingsPanelCoversTheFloor) {
    auto [a, b] = twoPickable();
    (void)b;
    tapUi(uiNamed("btnSettings"));
    ASSERT_TRUE(PanelManager::current->hasPanel(PanelsRes::SettingsPanel));
    auto panel = PanelManager::getPanel<Panel>(PanelsRes::SettingsPanel);
    // The item lies under the dimmed backdrop or the card: either way the finger meets the panel.
    press(screenOf(a));
    EXPECT_FALSE(manager().select);
    release(screenOf(a));
    EXPECT_TRUE(bar().grids[0]->isEmpty());
    EXPECT_EQ(sounds("Click"), 0);

    // Once the panel is closed the same tap sends the item.
    if (panel->object().activeSelf()) tapUi(panel->object().transform().find("Card/btnClose"));
    ASSERT_FALSE(panel->object().activeSelf());
    send(a);
    EXPECT_EQ(bar().grids[0]->go, a->objectRef());
}

TEST_F(MatchThreeItemTest, AManualTripleResolvesOneFlightAfterTheLandingThatFindsTheBarFull) {
    // Three of one kind, or else the bar sends them back: either way it resolves at the same time.
    std::vector<Item> reach;
    for (auto& i : items())
        if (pickable(i)) reach.push_back(i);
    ASSERT_GE(reach.size(), 3u);
    send(reach[0]);
    send(reach[1]);
    send(reach[2]);
    // The last leaves 2 frames after the first; it lands, finds all three reserved and waits 1 s.
    engine().runFrames(frames(1.0f) + 1);
    EXPECT_EQ(bar().check(), 3);
    EXPECT_EQ(sounds("merge-succeed") + sounds("Merge-Fail"), 0);
    engine().runFrames(frames(1.0f) - 6);
    EXPECT_EQ(sounds("merge-succeed") + sounds("Merge-Fail"), 0);
    engine().runFrames(8);
    EXPECT_EQ(sounds("merge-succeed") + sounds("Merge-Fail"), 1);
}

TEST_F(MatchThreeItemTest, ItemsTouchingTheFloorArePushedByTheirOwnGenerator) {
    // Items came to rest inside the tray; none fell through or left it.
    for (auto& i : items()) {
        eng::Vec3 p = i->object().transform().position();
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(std::abs(p.x), 3.3f);
        EXPECT_GT(p.z, -1.1f);
        EXPECT_LT(p.z, 8.4f);
    }
    // A fresh item dropped onto the floor starts moving sideways on contact.
    auto o = items().front();
    auto rb = o->object().getComponent<eng::Rigidbody>();
    o->object().transform().setPosition({0, 1.0f, 3.0f});
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
    rb->wakeUp();
    bool sideways = false;
    for (int f = 0; f < 40 && !sideways; ++f) {
        engine().step();
        eng::Vec3 v = rb->velocity();
        sideways = std::abs(v.x) + std::abs(v.z) > 1e-3f;
    }
    EXPECT_TRUE(sideways);
}

// Scene data the designers may give a template: an item without a rigid body and item sounds.
class MatchThreeTemplateTest : public MatchThreeTest {
protected:
    static eng::Template plainBox(const std::string& path, bool withBody, std::optional<std::string> click,
                                  std::optional<std::string> merge) {
        return eng::Template(path, [=] {
            auto o = eng::SceneObject::create("Plain");
            o->addComponent<eng::MeshRenderer>()->mesh = eng::meshes::box({0.8f, 0.8f, 0.8f});
            o->addComponent<eng::BoxCollider>()->setSize({0.8f, 0.8f, 0.8f});
            if (withBody) o->addComponent<eng::Rigidbody>();
            if (click || merge) {
                auto a = o->addComponent<ItemAudio>();
                a->clickAudio = click;
                a->mergeAudio = merge;
            }
            return o;
        });
    }
};

TEST_F(MatchThreeTemplateTest, AnItemWithoutABodyIsFlownButNeverEnlargedOrLifted) {
    load([](ThreeDestroyControl& c) {
        c.rangeCount = {1, 1};
        c.models = {plainBox("Test/Static", false, {}, {})};
        c.rangeX = {0, 0};
        c.rangeZ = {3, 3};
    });
    waitForLevel(10);
    auto list = items();
    ASSERT_EQ(list.size(), 3u);
    auto item = list.back();
    // Without a body nothing falls: they hang where they were dropped.
    float y = item->object().transform().localPosition().y;
    EXPECT_GE(y, 2.0f);
    EXPECT_NEAR(scaleOf(item), 1 / 1.2f, 1e-4f);
    for (int k = 0; k < 3; ++k) {
        item->click();
        EXPECT_TRUE(outlined(item));
        item->unClick();
    }
    EXPECT_NEAR(scaleOf(item), 1 / 1.2f, 1e-4f);
    EXPECT_NEAR(item->object().transform().localPosition().y, y, 1e-4f);
    auto grid = bar().getGrid();
    grid->isLock = true;
    grid->go = item->objectRef();
    item->select(grid->transform().position(), {});
    engine().runFrames(frames(1.0f) + 1);
    EXPECT_TRUE(item->view->rotating());
    EXPECT_NEAR(scaleOf(item), 1 / 1.2f, 1e-4f);
}

TEST_F(MatchThreeTemplateTest, ItemAudioReplacesOnlyTheSoundsItGives) {
    load([](ThreeDestroyControl& c) {
        c.rangeCount = {2, 2};
        c.models = {plainBox("Test/Loud", true, std::string("hint"), std::nullopt),
                    plainBox("Test/Merge", true, std::nullopt, std::string("Game-Reward"))};
    });
    waitForLevel(30);
    for (auto& i : items()) {
        auto* audio = i->object().getComponent<ItemAudio>().get();
        ASSERT_TRUE(audio);
        if (audio->clickAudio) {
            EXPECT_EQ(i->clickAudio, "hint");
            EXPECT_EQ(i->mergeAudio, "");
        } else {
            EXPECT_EQ(i->clickAudio, "Click");
            EXPECT_EQ(i->mergeAudio, "Game-Reward");
        }
    }
}
