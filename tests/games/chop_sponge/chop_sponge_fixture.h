// The real scene "ChopSponge" on a headless engine, driven through screen points as a finger would.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "games/chop_sponge/chop_sponge_control.h"
#include "tests/support/toy_scene_fixture.h"

class ChopSpongeTest : public testsupport::ToySceneFixture {
protected:
    // Frames of one chop from the tap until both the knife and the row take taps again, with room.
    static constexpr int kChopFrames = 150;

    ChopSpongeTest() : ToySceneFixture("sponge", "ChopSponge", {{"chopSponge"}, {"Bubble"}}) {}

    ChopSpongeControl& control() { return sceneObject<ChopSpongeControl>("ChopSpongeControl"); }
    SpongeManager& manager() { return *control().spongeManager; }
    std::vector<eng::Ref<eng::SceneObject>> sponges() { return manager().sponges(); }
    eng::Ref<eng::Animator> animatorOf(const eng::Ref<eng::SceneObject>& o) { return o->getComponent<eng::Animator>(); }
    eng::Ref<Knife> chosenKnife() { return control().chosenKnife()->getComponent<Knife>(); }
    eng::Ref<eng::SceneObject> knife3D(int i) { return control().knifeInfoList.at(static_cast<size_t>(i)).knife3D; }
    eng::Ref<eng::SceneObject> pickerEntry(int i) { return control().knife2DParent->transform().child(i); }
    eng::Ref<eng::SceneObject> lockIcon(int i) { return pickerEntry(i)->transform().child(0); }

    // Where a finger sees the front sponge.
    eng::Vec2 frontSponge() {
        auto body = sponges().front()->transform().find("Pivot/Body");
        return eng::Vec2(control().mainCamera->worldToScreenPoint(body->transform().position()));
    }

    // A tap on the play area, then frames until the chop is over and the next tap would be taken.
    void chop() {
        tap(frontSponge());
        engine_->runFrames(kChopFrames);
    }
    void chops(int n) {
        for (int i = 0; i < n; ++i) chop();
    }
};
