// Bags of stacked props: creation and persistence, stacking, removal, the reported slots and the texts.
#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "storage/bag_components.h"
#include "storage/json_storage.h"
#include "storage_fixture.h"

using namespace Bag;
using ::testing::ElementsAre;

namespace {

// Drives a bag of stacked props inside a small scene and checks the slot counts, the slot ids
// reported through updateGrid and the JSON record on disk. SetUp builds the scene, so a test that
// calls restart has to call build again to get a new manager and controller. addProps and deProps
// go through the controller, which changes the grids of the manager's bag, saves them and reports
// a list of slot ids. Those lists pile up in reports, so tests clear it before the step they want
// to look at.
class BagTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        build();
    }

    // The opt-in scene: manager, controller and catalogue on one object, then Init.
    void build(int capacity = 100) {
        // The capacity has to be set before manager->init(), which creates the default bag with
        // that many slots. It counts only when no bag is stored yet.
        engine().registerScene("Inventory", [this, capacity] {
            auto o = eng::SceneObject::create("Bag");
            manager = o->addComponent<BagManager>();
            manager->capacity = capacity;
            controller = o->addComponent<BagController>();
            o->addComponent<PropsData>();
        });
        engine().loadSceneNow("Inventory");
        // The expected counts below rest on these stack sizes: kind 7 holds 10 in a slot and kind
        // 8 holds 3, so 25 of kind 7 become 10, 10 and 5.
        PropsData::init([](PropsMap& map) {
            map[7] = std::make_shared<Props>(Props{7, "Gem", 10, "gem_model", "gem_icon"});
            map[8] = std::make_shared<Props>(Props{8, "Key", 3, "", ""});
        });
        manager->init();
        // Empty lists are recorded too, which lets a test tell a change that filled no slot from
        // one that reported nothing.
        controller->updateGrid.subscribe([this](const std::vector<GridModel>& g) {
            std::vector<int> ids;
            for (const auto& slot : g) ids.push_back(slot.id);
            reports.push_back(ids);
        });
    }

    // Reads the first n slots without a bounds check, so n must not exceed the size of the bag.
    std::vector<int> counts(size_t n) const {
        std::vector<int> out;
        for (size_t i = 0; i < n; ++i) out.push_back(controller->model->grids[i].count);
        return out;
    }
    // Reads the file again on each call, so it shows what was saved and not what the model holds
    // in memory.
    storage::Json storedBag() { return storage::Json::parse(recordText("bag_1_")); }

    eng::Ref<BagManager> manager;
    eng::Ref<BagController> controller;
    std::vector<std::vector<int>> reports;
};

TEST_F(BagTest, FreshBagIsSavedAtOnceWithNumberedEmptySlots) {
    EXPECT_EQ(BagManager::instance, manager);
    EXPECT_EQ(BagController::instance, controller);
    // The controller works on the manager's own bag, not on a copy, so both see the same slots.
    EXPECT_EQ(controller->model, manager->defaultBag());
    EXPECT_EQ(controller->model->key(), "bag_1_");

    auto j = storedBag();
    std::vector<std::string> members;
    // Sorted names would come out as ID, grids, key. The check therefore also needs a parser that
    // keeps the order of the file.
    for (auto& [k, v] : j.items()) members.push_back(k);
    EXPECT_THAT(members, ElementsAre("ID", "key", "grids"));
    EXPECT_EQ(j["ID"], 1);
    EXPECT_EQ(j["key"], "bag_1_");
    ASSERT_EQ(j["grids"].size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(j["grids"][i].dump(), "{\"ID\":" + std::to_string(i + 1) + ",\"props\":null,\"Count\":0}");
}

TEST_F(BagTest, AddingFillsWholeStacksAndReportsOnlyTheSlotsThatBecameFull) {
    // Slots 1 and 2 fill up to 10 and are reported. Slot 3 gets the last 5, is not full and stays
    // out of the list.
    controller->addProps(7, 25);
    EXPECT_EQ(counts(4), (std::vector<int>{10, 10, 5, 0}));
    EXPECT_THAT(reports, ElementsAre(ElementsAre(1, 2)));
    EXPECT_EQ(controller->getProps(7), 25);

    // Slots hold their own copies of the kind.
    auto& slot = controller->model->grids[0];
    ASSERT_TRUE(slot.props);
    // These compare pointers: a slot shares its props neither with the catalogue nor with another
    // slot of the same kind.
    EXPECT_NE(slot.props, PropsData::getProps(7));
    EXPECT_NE(slot.props, controller->model->grids[1].props);
    EXPECT_EQ(slot.props->toString(), "ID_7_Name_Gem_Stack_10");

    // The file follows every change.
    auto j = storedBag();
    EXPECT_EQ(j["grids"][2].dump(),
              R"({"ID":3,"props":{"ID":7,"Name":"Gem","Stack":10,"Model":"gem_model","Icon":"gem_icon"},"Count":5})");
}

TEST_F(BagTest, AddingTopsUpPartialStacksBeforeUsingEmptySlots) {
    controller->addProps(7, 5);
    controller->addProps(8, 2);
    reports.clear();
    controller->addProps(7, 8);
    // Slot 1 tops up to 10 (reported), the rest opens slot 3 after the other kind's slot.
    EXPECT_EQ(counts(3), (std::vector<int>{10, 2, 3}));
    EXPECT_THAT(reports, ElementsAre(ElementsAre(1)));

    reports.clear();
    // Slot 3 goes from 3 to 7 and no slot becomes full, yet one report is still raised, with an
    // empty list.
    controller->addProps(7, 4);
    EXPECT_EQ(counts(3), (std::vector<int>{10, 2, 7}));
    EXPECT_THAT(reports, ElementsAre(ElementsAre()));
}

TEST_F(BagTest, WhatDoesNotFitIsDropped) {
    // SetUp has already stored a bag of 100 slots. Unless its record is removed, build(2) would
    // load that bag and ignore the smaller capacity.
    restart();
    std::filesystem::remove(recordFile("bag_1_"));
    build(2);
    // Two slots of 10 take 20 of the 25. The other 5 are lost without an exception.
    controller->addProps(7, 25);
    EXPECT_EQ(counts(2), (std::vector<int>{10, 10}));
    EXPECT_THAT(reports, ElementsAre(ElementsAre(1, 2)));
    EXPECT_EQ(controller->getProps(7), 20);
}

TEST_F(BagTest, RemovingEmptiesSlotsInOrderAndReportsThoseEmptiedOnTheWay) {
    struct Case {
        int remove;
        std::vector<int> left;
        std::vector<int> reported;
    };
    // Each case starts from slots of 10 and 5. Removing 12 empties slot 1 and takes 2 from slot 2,
    // leaving 3. Removing 40 empties both with 25 still owed, so slot 2 counts as emptied on the
    // way and is reported as well.
    const Case cases[] = {
        {12, {0, 3}, {1}},
        {15, {0, 0}, {1}},  // the slot that gave the last amount is not reported, even when emptied
        {40, {0, 0}, {1, 2}},
        {4, {6, 5}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        // The reset keeps each slot's id, because the reports are lists of ids.
        for (auto& g : controller->model->grids) g = GridModel{g.id, nullptr, 0};
        controller->addProps(7, 15);
        reports.clear();
        controller->deProps(7, c.remove);
        EXPECT_EQ(counts(2), c.left);
        EXPECT_THAT(reports, ElementsAre(c.reported));
        EXPECT_EQ(controller->getProps(7), c.left[0] + c.left[1]);
        // A slot has props exactly when its count is above zero, so emptying it must also clear
        // the props.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(controller->model->grids[i].props == nullptr, c.left[i] == 0);
    }
}

TEST_F(BagTest, RemovalLeavesOtherKindsAlone) {
    controller->addProps(8, 2);
    controller->addProps(7, 5);
    controller->deProps(7, 5);
    EXPECT_EQ(counts(2), (std::vector<int>{2, 0}));
    EXPECT_EQ(controller->getProps(8), 2);
    EXPECT_EQ(controller->getProps(7), 0);
}

TEST_F(BagTest, ABagIsLoadedAfterARestartAndSavedAgain) {
    controller->addProps(7, 12);
    reports.clear();
    restart();
    build(5);
    // The stored bag wins over the capacity of this scene.
    ASSERT_EQ(controller->model->grids.size(), 100u);
    EXPECT_EQ(counts(3), (std::vector<int>{10, 2, 0}));
    ASSERT_TRUE(controller->model->grids[1].props);
    EXPECT_EQ(controller->model->grids[1].props->name, "Gem");
    EXPECT_EQ(controller->model->grids[1].props->model, "gem_model");
    EXPECT_EQ(controller->model->grids[2].props, nullptr);
    // The loaded slot 2 still counts as a partial stack of 2, and 12 + 8 gives 20 in all.
    controller->addProps(7, 8);
    EXPECT_EQ(controller->getProps(7), 20);
}

TEST_F(BagTest, MisuseIsAnErrorNotACrash) {
    // Bag 1 already exists from init, and a repeated id is refused, not replaced.
    EXPECT_THROW(manager->create(1, 10), eng::Error);
    EXPECT_EQ(manager->getBag(2), nullptr);
    EXPECT_EQ(PropsData::getProps(99), nullptr);
    // The lookup answers an unknown kind with null, while adding or removing that kind throws.
    EXPECT_THROW(controller->addProps(99, 1), eng::NullReferenceError);
    EXPECT_THROW(controller->deProps(99, 1), eng::NullReferenceError);

    // This controller has neither a manager nor a catalogue on its object.
    auto lone = eng::SceneObject::create("Lone")->addComponent<BagController>();
    EXPECT_THROW(lone->getProps(7), eng::NullReferenceError);
    EXPECT_THROW(lone->init(), eng::NullReferenceError);
}

TEST_F(BagTest, ASecondBagHasItsOwnFile) {
    auto second = manager->create(2, 3);
    EXPECT_EQ(second->key(), "bag_2_");
    EXPECT_EQ(storage::Json::parse(recordText("bag_2_"))["grids"].size(), 3u);
    EXPECT_EQ(manager->getBag(2), second);
}

TEST_F(BagTest, DiagnosticTexts) {
    ::Bag::Bag bag(4);
    // An empty slot prints only its count, a filled one also its props. The line break and tab
    // follow the last slot too.
    bag.grids.push_back(GridModel{1, nullptr, 0});
    bag.grids.push_back(GridModel{2, std::make_shared<Props>(Props{7, "Gem", 10, "", ""}), 3});
    EXPECT_EQ(
        bag.toString(),
        "BagID_4\r\n\tGridID_1_PropsCount_0\r\n\tGridID_2_PropsID_7_PropsName_Gem_PropsStack_10_PropsCount_3\r\n\t");
}

}  // namespace
