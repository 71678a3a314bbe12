// The launcher start, in its fixed order.
#include "shell/main_scene.h"

#include <memory>

#include "services/android_handle.h"
#include "services/audio_manager.h"
#include "shell/device_performance_util.h"
#include "shell/panel_manager.h"

void MainScene::awake() {
    DevicePerformanceUtil::SetDevicePerformanceLevel();
    AudioManager::Init(mainCamera);
    PanelManager::Instance = std::make_shared<PanelManager>(UIParent);
    PanelManager::Open(PanelsRes::MainPanel, {});
    AndroidHandle::ShowBannerAd();
}
