// The launcher start, in its fixed order.
#include "shell/main_scene.h"

#include <memory>

#include "services/android_handle.h"
#include "services/audio_manager.h"
#include "shell/device_performance_util.h"
#include "shell/panel_manager.h"

void MainScene::awake() {
    DevicePerformanceUtil::setDevicePerformanceLevel();
    AudioManager::init(mainCamera);
    // Must come before open, which works through current and throws while it is empty. It also
    // replaces any manager left by an earlier scene.
    PanelManager::current = std::make_shared<PanelManager>(uiParent);
    PanelManager::open(PanelsRes::MainPanel, {});
    AndroidHandle::showBannerAd();
}
