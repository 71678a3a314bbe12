// Shared set-up for UI tests: an engine with the UI system, a scene built by the test, pointer input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(eng::Vec2 screen = {720, 1280}) {
        auto p = std::make_unique<eng::NullPlatform>(1.0f / 60.0f, screen);
        platform = p.get();
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{}, std::move(p));
        ui = &eng::installUi(*engine);
    }

    void build(std::function<void()> fn) {
        engine->registerScene("S", std::move(fn));
        engine->loadSceneNow("S");
    }

    void pointer(eng::PointerEvent::Type type, eng::Vec2 p, int finger = 0) { engine->input().queue({type, p, finger}); }
    void down(eng::Vec2 p, int finger = 0) { pointer(eng::PointerEvent::Type::Down, p, finger); }
    void move(eng::Vec2 p, int finger = 0) { pointer(eng::PointerEvent::Type::Move, p, finger); }
    void up(eng::Vec2 p, int finger = 0) { pointer(eng::PointerEvent::Type::Up, p, finger); }
    // A press and release at one point within one frame.
    void tap(eng::Vec2 p, int finger = 0) {
        down(p, finger);
        up(p, finger);
        engine->step();
    }

    eng::NullPlatform* platform = nullptr;
    std::unique_ptr<eng::Engine> engine;
    eng::UiSystem* ui = nullptr;
};

// A child UI element centred on its parent's anchor point, at `pos` (anchored), of `size`.
inline eng::Ref<eng::SceneObject> element(const std::string& name, const eng::Ref<eng::SceneObject>& parent,
                                          eng::Vec2 pos, eng::Vec2 size) {
    auto o = eng::SceneObject::create(name, parent);
    auto& rt = eng::RectTransform::require(*o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

inline eng::Ref<eng::Image> image(const std::string& name, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 pos,
                                  eng::Vec2 size) {
    return element(name, parent, pos, size)->addComponent<eng::Image>();
}

}  // namespace uitest
