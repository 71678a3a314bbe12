// The system back: the return convention in a toy, nothing (or leaving the app) on the chooser.
#include "shell/system_back.h"

#include "engine/core/log.h"
#include "engine/java/bridge.h"
#include "shell/panel_manager.h"
#include "shell/res.h"
#include "shell/scene_control.h"

namespace {

bool chooserShowing() {
    // A toy whose start stopped early may still name the previous scene's manager; its panels
    // are gone with that scene, so they show nowhere.
    return PanelManager::current && PanelManager::current->showing(PanelsRes::MainPanel);
}

}  // namespace

void SystemBack::input(eng::Engine& engine) {
    if (!engine.input().backPressed()) return;
    // A scene change already asked for in this frame has taken the player away.
    if (engine.sceneLoadPending()) return;
    // An ad or a video card over the game closes first, and that is all this back does.
    bool hostTookIt = false;
    eng::Engine::guard("system back", [&] { hostTookIt = eng::java::bridge(engine).handleBack(); });
    if (hostTookIt) return;
    eng::Ref<SceneControl> toy = engine.findObjectOfType<SceneControl>();
    if (toy && !chooserShowing()) {
        eng::Engine::guard("system back", [&] { toy->onBtnReturn(); });
        return;
    }
    if (engine.input().backMayLeave()) engine.quit();
}
