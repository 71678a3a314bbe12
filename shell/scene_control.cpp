// Common toy start-up and the return convention.
#include "shell/scene_control.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/android_handle.h"
#include "services/audio_manager.h"
#include "shell/main_scene.h"
#include "shell/panel_manager.h"

// Sets up sound and panels for a toy's scene, and runs the way out of it as a sound, then a scene
// load or the chooser, then an advertisement request.
void SceneControl::init() {
    eng::Log::info("init+++++++++++++");
    AudioManager::init(mainCamera);
    PanelManager::current = std::make_shared<PanelManager>(uiParent);
}

void SceneControl::leave(ReturnTo way, const std::string& sound) {
    if (!sound.empty()) AudioManager::playEffect(sound);
    if (way == ReturnTo::Launcher)
        engine().loadScene(MainScene::kSceneName);
    else
        PanelManager::open(PanelsRes::MainPanel, {});
    // Both ways out reach this line, since neither branch returns.
    AndroidHandle::showFullInterstitialAd();
}
