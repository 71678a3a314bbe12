// The real scene "SqueezeBall" on a headless engine, driven through screen points as a finger would.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "games/squeeze_ball/point_sphere_control.h"
#include "tests/support/toy_scene_fixture.h"

class SqueezeBallTest : public testsupport::ToySceneFixture {
protected:
    SqueezeBallTest() : ToySceneFixture("ball", "SqueezeBall", {{"Pop"}, {"Bubble"}}) {}

    PointSphereControl& control() { return sceneObject<PointSphereControl>("PointSphereControl"); }
    std::vector<eng::Ref<eng::SceneObject>> bubbles() {
        std::vector<eng::Ref<eng::SceneObject>> out;
        for (auto* b : control().currTorusGo->transform().children()) out.push_back(b->self());
        return out;
    }
    int sphereType(const eng::Ref<eng::SceneObject>& bubble) {
        return bubble->getComponent<eng::Animator>()->getInteger("sphere_type");
    }

    // Where a finger sees a bubble's collider ("Sphere01_01" on the front, "Sphere01_05" on the back).
    eng::Vec2 screenOf(const eng::Ref<eng::SceneObject>& bubble, const char* collider = "Sphere01_01") {
        auto c = bubble->transform().find(collider);
        return eng::Vec2(control().mainCamera->worldToScreenPoint(c->transform().position()));
    }

    // The front's bubbles by row, keyed by their screen height in whole pixels, bottom row first.
    std::map<int, std::vector<eng::Ref<eng::SceneObject>>> rows() {
        std::map<int, std::vector<eng::Ref<eng::SceneObject>>> out;
        for (auto& b : bubbles()) out[int(std::lround(screenOf(b).y))].push_back(b);
        for (auto& [y, row] : out)
            std::sort(row.begin(), row.end(), [&](auto& a, auto& b) { return screenOf(a).x < screenOf(b).x; });
        return out;
    }
    // Bubbles pressed in (of the front), by name.
    std::vector<std::string> pressedNames() {
        std::vector<std::string> out;
        for (auto& b : bubbles())
            if (sphereType(b) == 1) out.push_back(b->name());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Down at the first point, one move a frame through the others (with stops between them), up.
    void slide(const std::vector<eng::Vec2>& points, int between = 3) {
        press(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            for (int k = 1; k <= between; ++k) {
                float t = float(k) / float(between);
                moveTo(points[i - 1] + (points[i] - points[i - 1]) * t);
            }
        release(points.back());
    }

    // Presses every bubble of the side facing the camera, leaving out the last `leave` ones.
    void pressSide(size_t leave = 0) {
        const char* collider = control().isReverseSide ? "Sphere01_05" : "Sphere01_01";
        auto list = bubbles();
        for (size_t i = 0; i + leave < list.size(); ++i) tap(screenOf(list[i], collider));
    }
    // Frames until the running turn ends.
    int framesOfTurn() {
        int frames = 0;
        while (control().isChangeRotate && frames < 200) {
            engine_->step();
            ++frames;
        }
        return frames;
    }

    eng::Ref<eng::SceneObject> torusEntry(int i) { return control().torusViewGo->transform().child(i); }
    eng::Ref<eng::SceneObject> colorEntry(int i) { return control().colorViewGo->transform().child(i); }
};
