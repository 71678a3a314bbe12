// The real scene "KnockNails" on a headless engine, driven through screen points as a finger would.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "games/knock_nails/knock_nail_control.h"
#include "games/knock_nails/nail.h"
#include "games/knock_nails/nail_pos_list.h"
#include "tests/support/toy_scene_fixture.h"
#include "toolkit/waiting_time.h"

class KnockNailsTest : public testsupport::ToySceneFixture {
protected:
    KnockNailsTest()
        : ToySceneFixture("nails", "KnockNails",
                          {{"HammerNailHit"}, {"HammerWoodHit_1"}, {"HammerWoodHit_2"}, {"Bubble"}}) {}

    KnockNailControl& control() { return sceneObject<KnockNailControl>("KnockNailControl"); }
    NailPosList& layouts() { return *control().object().getComponent<NailPosList>(); }
    WaitingTime& idleTimer() { return *control().object().getComponent<WaitingTime>(); }
    std::vector<eng::Ref<eng::SceneObject>> nails() { return control().nailManager->nails(); }
    Nail& nail(const eng::Ref<eng::SceneObject>& o) { return *o->getComponent<Nail>(); }
    // Every later board has a single nail in the middle, so boards finish in three blows.
    void useOneNailBoards() {
        layouts().table = {{{{0.0f, 0.2f}}}};
        layouts().isTest = false;
    }

    // Where a finger sees a nail: inside its collider, in front of the head.
    eng::Vec2 screenOf(const eng::Ref<eng::SceneObject>& o) {
        return eng::Vec2(control().mainCamera->worldToScreenPoint(o->transform().position() + eng::Vec3(0, 0, -0.3f)));
    }
    eng::Vec2 screenOfWorld(eng::Vec3 p) { return eng::Vec2(control().mainCamera->worldToScreenPoint(p)); }
    // A point of bare board, as far from every nail as the board allows.
    eng::Vec3 bareWood() {
        eng::Vec3 best{0, 0, 2};
        float bestDistance = -1;
        for (float x = -2.4f; x <= 2.4f; x += 0.2f)
            for (float y = -2.8f; y <= 3.2f; y += 0.2f) {
                float d = std::numeric_limits<float>::max();
                for (auto& n : nails()) {
                    eng::Vec3 p = n->transform().position();
                    d = std::min(d, std::hypot(p.x - x, p.y - y));
                }
                if (d > bestDistance) {
                    bestDistance = d;
                    best = {x, y, 2};
                }
            }
        return best;
    }

    // A tap, then frames until the hammer has finished its strike and the blow's effects are out.
    void strike(eng::Vec2 p) {
        tap(p);
        settle();
    }
    void settle() {
        for (int i = 0; i < 120 && control().hammer->isKnock; ++i) engine_->step();
        engine_->runFrames(14);
    }
    void driveIn(const eng::Ref<eng::SceneObject>& n) {
        for (int k = 0; k < 3; ++k) strike(screenOf(n));
    }
    // Every nail driven in, then the half second until the board reports itself finished.
    void finishBoard() {
        for (auto& n : nails()) driveIn(n);
        engine_->runFrames(32);
    }
    // Continue (without a video) and frames until the slide is over.
    void continueWithoutVideo() {
        tapUi(control().btnVideo);
        slideToEnd();
    }
    void slideToEnd() {
        for (int i = 0; i < 400 && control().curMove != KnockNailControl::MoveType::None; ++i) engine_->step();
    }

    int woodSounds() const { return sounds("HammerWoodHit_1") + sounds("HammerWoodHit_2"); }

    eng::Ref<eng::SceneObject> hammerEntry(int i) { return control().hammer2DParent->transform().child(i); }
    eng::Ref<eng::SceneObject> lockOf(int i) { return hammerEntry(i)->transform().child(0); }
};
