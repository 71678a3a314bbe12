// The launcher's controller: rates the device, binds the audio, opens the chooser, asks for a banner.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

class MainScene : public eng::Component {
public:
    static constexpr const char* kSceneName = "MainScene";

    // Scene data: the main camera (the audio sources go on its object) and the UI root.
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::SceneObject> uiParent;

protected:
    void awake() override;
};
