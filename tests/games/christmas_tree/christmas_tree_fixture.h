// The real scene "ChristmasTree" on a headless engine, driven through screen points as a finger would.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "games/christmas_tree/christmas_control.h"
#include "games/christmas_tree/christmas_item.h"
#include "games/christmas_tree/move_item.h"
#include "tests/support/toy_scene_fixture.h"
#include "toolkit/btn_gray.h"

class ChristmasTreeTest : public testsupport::ToySceneFixture {
protected:
    using Type = eng::PointerEvent::Type;

    ChristmasTreeTest()
        : ToySceneFixture("tree", "ChristmasTree",
                          {{"pop"}, {"Tap"}, {"Trash"}, {"Bubble"}, {"ChristmasPiano", 4.0f}, {"Rain", 4.0f}}) {}

    // A fresh run of the app on the same data folder, in the Christmas-tree scene, on a screen this size.
    void startApp(eng::Vec2 screen = {720, 1280}) {
        screenSize_ = screen;
        ToySceneFixture::startApp();
    }
    void restartApp(eng::Vec2 screen = {720, 1280}) {
        stopApp();
        startApp(screen);
    }

    ChristmasControl& control() { return sceneObject<ChristmasControl>("ChristmasControl"); }

    // Picker entries and the ornaments on the scene (those not being destroyed).
    eng::Ref<eng::SceneObject> entry(int i) { return control().decoration2DParent->transform().child(i); }
    eng::Ref<ChristmasItem> item(int i) { return entry(i)->getComponent<ChristmasItem>(); }
    float entryScale(int i) { return entry(i)->transform().localScale().x; }
    bool lockShown(int i) { return item(i)->video->activeSelf(); }
    std::vector<eng::Ref<eng::SceneObject>> ornaments() {
        std::vector<eng::Ref<eng::SceneObject>> out;
        for (auto* o : control().moveItemParent->transform().children())
            if (!o->destroying()) out.push_back(o->self());
        return out;
    }
    eng::Vec2 at(const eng::Ref<eng::SceneObject>& o) { return eng::Vec2(o->transform().position()); }
    // How far an ornament stands from a screen point, in pixels (off 1 only by rounding where a
    // canvas unit is not a pixel).
    float offBy(const eng::Ref<eng::SceneObject>& o, eng::Vec2 p) { return glm::distance(at(o), p); }
    bool gray(const eng::Ref<eng::SceneObject>& button) { return button->getComponent<BtnGray>()->isGray; }
    bool scrolls() { return control().scrollRect->enabled(); }

    // Screen points: the centre of a UI element; a point on the tree (from its centre, in pixels).
    eng::Vec2 centreOf(const eng::Ref<eng::SceneObject>& o) { return screenOfUi(o); }
    eng::Vec2 entryPoint(int i) { return centreOf(entry(i)); }
    // Offsets are in the layout's units (pixels at 720x1280), so they keep their place on the tree
    // at any screen size.
    eng::Vec2 onTree(eng::Vec2 offset = {0, 0}) { return at(named("tree")) + offset * unit(); }
    float unit() { return control().moveItemParent->transform().lossyScale().x; }
    eng::Vec2 trashPoint() { return centreOf(named("remove")); }
    // Left of the tree's lowest tier, above the picker: neither tree nor trash.
    eng::Vec2 besideTree() { return onTree({-300, 200}); }

    void drag(eng::Vec2 from, eng::Vec2 to) {
        press(from);
        moveTo((from + to) * 0.5f);
        moveTo(to);
        release(to);
    }
    void tapButton(const eng::Ref<eng::SceneObject>& button) { tapUi(button); }

    // Steps until the idle timer has fired.
    void idleOut() { engine_->runFrames(static_cast<int>(20.0f * 60) + 2); }
};

// Ornament indexes of the scene: a free one and the video-locked star.
inline constexpr int kRedBauble = 0;
inline constexpr int kStar = 2;

// The placement cases again on phones of other shapes, where a canvas unit is not a pixel.
class ChristmasTreeAtSize : public ChristmasTreeTest, public ::testing::WithParamInterface<eng::Vec2> {
protected:
    ChristmasTreeAtSize() { screenSize_ = GetParam(); }
};

