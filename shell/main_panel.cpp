// The carousel: shows the current entry and steps through the entries without wrapping.
#include "shell/main_panel.h"

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/ui/selectable.h"
#include "services/android_handle.h"

namespace {
void setInteractable(const eng::Ref<eng::SceneObject>& button, bool on) {
    button->getComponent<eng::Button>()->setInteractable(on);
}
}  // namespace

void MainPanel::start() { showCurrent(); }

void MainPanel::showCurrent() {
    if (mainInfos.empty()) throw eng::Error("MainPanel has no entry to show");
    // The index needs no check here because it starts at 0 and both click handlers test the bounds
    // before moving it. Code that shortens mainInfos after stepping would break that.
    const MainInfo& info = mainInfos[static_cast<size_t>(currIndex)];
    sceneImage->setSprite(info.sceneIcon);
    btnClick->setActive(info.isOpen);
    btnCS->setActive(!info.isOpen);
    refreshArrows();
}

void MainPanel::refreshArrows() {
    int last = static_cast<int>(mainInfos.size()) - 1;
    if (last == 0) {
        setInteractable(btnLeft, false);
        setInteractable(btnRight, false);
        return;
    }
    // With three entries, index 0 leaves only the right button usable, index 1 both, and index 2
    // only the left.
    setInteractable(btnLeft, currIndex != 0);
    setInteractable(btnRight, currIndex != last);
}

void MainPanel::onBtnClickRight() {
    // The size is cast before subtracting, so an empty list gives -1 and the click does nothing;
    // unsigned arithmetic would wrap to a huge bound.
    if (currIndex < static_cast<int>(mainInfos.size()) - 1) {
        ++currIndex;
        showCurrent();
    }
}

void MainPanel::onBtnClickLeft() {
    if (currIndex > 0) {
        --currIndex;
        showCurrent();
    }
}

void MainPanel::onBtnLoadScene() {
    if (mainInfos.empty()) throw eng::Error("MainPanel has no entry to show");
    const MainInfo& info = mainInfos[static_cast<size_t>(currIndex)];
    if (!info.isOpen) return;
    AndroidHandle::showInterstitialAd();
    engine().loadScene(info.sceneName);
}
