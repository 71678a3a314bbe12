// The launcher scene "MainScene": a main camera, the UI root and the launcher's controller.
#include "shell/main_scene.h"

#include "content/shell/shell_content.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace shell_content {

void installMainScene(eng::Engine& engine) {
    engine.registerScene(MainScene::kSceneName, [](eng::Scene& scene) {
        auto cameraObject = eng::SceneObject::create("Main Camera");
        cameraObject->setTag(eng::Camera::kMainTag);
        cameraObject->transform().setPosition({0, 1, -10});
        auto camera = cameraObject->addComponent<eng::Camera>();
        camera->backgroundColor = ui::palette::cream;
        camera->designAspect = 720.0f / 1280.0f;

        auto canvas = eng::Canvas::create("Canvas");
        // The chooser is laid out on 720x1280 and gains room on other shapes, never loses it.
        canvas->screenMatchMode = eng::Canvas::ScreenMatchMode::Expand;
        canvas->applyScreen(scene.engine().screenSize());

        auto controller = eng::SceneObject::create("MainScene")->addComponent<MainScene>();
        controller->mainCamera = camera;
        controller->uiParent = canvas->objectRef();
    });
}

}  // namespace shell_content
