// The real scene "SmashGlass" on a headless engine, tapped at screen points as a finger would.
#pragma once

#include <vector>

#include "engine/ui/graphic.h"
#include "games/smash_glass/cullet_control.h"
#include "tests/support/toy_scene_fixture.h"
#include "toolkit/btn_gray.h"

class SmashGlassTest : public testsupport::ToySceneFixture {
protected:
    SmashGlassTest() : ToySceneFixture("glass", "SmashGlass", {{"pop"}, {"Bubble"}, {"glassbreak"}}) {}

    CulletControl& control() { return sceneObject<CulletControl>("CulletControl"); }
    BtnGray& gray(const eng::Ref<eng::SceneObject>& button) { return *button->getComponent<BtnGray>(); }

    // The middle of the glass, and points around it.
    eng::Vec2 glass(eng::Vec2 offset = {0, 0}) { return screenOfUi(control().clickLayer->objectRef()) + offset; }
    // Taps spread over the glass, one every few frames.
    void tapGlass(int n) {
        for (int i = 0; i < n; ++i) tap(glass({float(i % 5 - 2) * 100, float(i % 7 - 3) * 120}));
    }

    std::vector<eng::Ref<eng::SceneObject>> cracks() {
        std::vector<eng::Ref<eng::SceneObject>> out;
        for (auto* c : control().culletParent->transform().children())
            if (!c->destroying()) out.push_back(c->self());
        return out;
    }
};

// The placement cases again on phones of other shapes, where a canvas unit is not a pixel.
class SmashGlassAtSize : public SmashGlassTest, public ::testing::WithParamInterface<eng::Vec2> {
protected:
    SmashGlassAtSize() { screenSize_ = GetParam(); }
};

