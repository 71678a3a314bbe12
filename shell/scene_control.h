// The base of the toy controllers: common start-up and the ways of leaving a toy.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

class SceneControl : public eng::Component {
public:
    // Scene data: the main camera (the audio sources go on its object) and the UI root.
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::SceneObject> uiParent;

    // Where a toy's return button leads.
    enum class ReturnTo {
        // Loads "MainScene" again.
        Launcher,
        // Opens the chooser on top of the toy, in the toy's scene.
        ChooserInPlace,
    };

    // Bound to the toy's return button; each toy leaves in its own way (see Return).
    virtual void onBtnReturn() = 0;

protected:
    // Call once, at creation: logs "init+++++++++++++", binds the audio manager to mainCamera and
    // makes this scene's panel manager under uiParent.
    void init();
    // The return convention in one call: plays `sound` (none when empty), leaves by `way`, then
    // asks for the full-screen interstitial.
    void leave(ReturnTo way, const std::string& sound = "Bubble");
};
