// The real scene "MatchThree" (or a variant of its scene data) on a headless engine, driven
// through screen points as a finger would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/match_three/match_three_content.h"
#include "engine/physics/physics.h"
#include "games/match_three/click_item_controller.h"
#include "games/match_three/click_item_manager.h"
#include "games/match_three/const_val.h"
#include "games/match_three/grid_manager.h"
#include "games/match_three/three_destroy_control.h"
#include "tests/support/toy_scene_fixture.h"
#include "toolkit/queue_load.h"

class MatchThreeTest : public testsupport::ToySceneFixture {
protected:
    using Tweak = std::function<void(ThreeDestroyControl&)>;
    using Item = eng::Ref<ClickItemController>;

    // Each start leaves the scene to load() (no scene name).
    MatchThreeTest()
        : ToySceneFixture(
              "m3", "",
              {{"tap-all"}, {"Click"}, {"merge-succeed"}, {"Merge-Fail"}, {"Game-Reward"}, {"hint"}, {"Bubble"}}) {}

    // Three triples in exactly two kinds.
    static void twoKinds(ThreeDestroyControl& c) {
        c.rangeCount = {3, 3};
        c.models.resize(2);
    }
    // The real scene, or a variant whose controller scene data `tweak` changes before it starts.
    void load(const Tweak& tweak = {}) {
        std::string scene = match_three_content::kSceneName;
        if (tweak) {
            scene = "MatchThreeVariant";
            engine_->registerScene(scene, [tweak](eng::Scene& built) {
                match_three_content::buildScene(built);
                tweak(*built.engine().findObjectOfType<ThreeDestroyControl>());
            });
        }
        engine_->loadSceneNow(scene);
        engine_->runFrames(1);
    }

    ThreeDestroyControl& control() { return sceneObject<ThreeDestroyControl>("ThreeDestroyControl"); }
    GridManager& bar() { return *control().clickItemManager->gridManager; }
    ClickItemManager& manager() { return *control().clickItemManager; }
    ConstVal& constVal() { return *ConstVal::instance; }
    eng::Camera& camera() { return *control().mainCamera; }

    // Every item under the item parent, in creation order.
    std::vector<Item> items() {
        std::vector<Item> out;
        for (auto* child : control().itemParent->transform().children())
            if (auto c = child->getComponent<ClickItemController>(); c && !child->destroying()) out.push_back(c);
        return out;
    }
    std::vector<Item> itemsOfKind(const std::string& id) {
        std::vector<Item> out;
        for (auto& i : items())
            if (i->data.id == id) out.push_back(i);
        return out;
    }
    // Frames until the level's items all exist and have come to rest on the floor.
    void waitForLevel(int settle = 150) {
        for (int i = 0; i < 100 && (Queue::QueueLoad::instance()->pending() > 0 || items().empty()); ++i)
            engine_->step();
        engine_->runFrames(settle);
    }

    eng::Vec2 screenOf(const eng::Ref<eng::SceneObject>& o) {
        return eng::Vec2(camera().worldToScreenPoint(o->transform().position()));
    }
    eng::Vec2 screenOf(const Item& i) { return screenOf(i->objectRef()); }
    // Whether a finger on the item's centre touches that item first.
    bool pickable(const Item& i) {
        eng::RaycastHit hit;
        return eng::Physics::raycast(camera().screenPointToRay(screenOf(i)), hit) && hit.object == i->objectRef();
    }
    std::vector<Item> pickableOfKind(const std::string& id) {
        std::vector<Item> out;
        for (auto& i : itemsOfKind(id))
            if (pickable(i)) out.push_back(i);
        return out;
    }
    // A kind with at least `n` items a finger can reach, or empty.
    std::string kindWithPickable(size_t n, const std::string& besides = {}) {
        for (auto& i : items())
            if (i->data.id != besides && pickableOfKind(i->data.id).size() >= n) return i->data.id;
        return {};
    }

    // One move of a held finger, one frame.
    void drag(eng::Vec2 p) { moveTo(p); }
    void send(const Item& i) { tap(screenOf(i)); }

    bool inBar(const Item& i) {
        for (auto& g : bar().grids)
            if (g->go == i->objectRef()) return true;
        return false;
    }
    std::vector<std::string> heldKinds() {
        std::vector<std::string> out;
        for (auto& c : bar().getSelect()) out.push_back(c->data.id);
        return out;
    }

    eng::Ref<eng::SceneObject> uiNamed(const std::string& name) { return control().uiParent->transform().find(name); }
    // Presses the help button and steps the frame in which the video's answer arrives.
    void pressHelp(eng::java::VideoAnswer answer = eng::java::VideoAnswer::Succeed) {
        host_->setVideoAnswer(answer);
        tapUi(uiNamed("btnHelp"));
        engine_->step();
    }
    // Completes the level with the help, one triple at a time.
    void finishLevel() {
        for (int guard = 0; guard < 20 && !control().btnVideo->activeSelf(); ++guard) {
            if (items().empty()) engine_->runFrames(10);
            pressHelp();
            engine_->runFrames(int((constVal().flySpeed + constVal().mergeSpeed) * 60) + 6);
        }
        ASSERT_TRUE(control().btnVideo->activeSelf()) << "the level did not end";
    }
};
