// Subscribes to the size watcher while enabled and fits the scroll view and grid on each change.
#include "shell/ui_manager.h"

#include "shell/size_manager.h"

void UIManager::onEnable() {
    auto self = this->self<UIManager>();
    watcher = SizeManager::instance();
    subscription = watcher->onSizeValueChange.subscribe([self](int width, int hight) {
        if (self) self->onSizeValueChange(width, hight);
    });
}

void UIManager::onDisable() {
    if (!subscription) return;
    // The watcher may already be gone with its scene.
    if (watcher) watcher->onSizeValueChange.unsubscribe(*subscription);
    subscription.reset();
}

void UIManager::onSizeValueChange(int width, int hight) {
    scrollView->setSizeDelta({static_cast<float>(width), static_cast<float>(hight)});
    glg->setCellSize({static_cast<float>(width), glg->cellSize().y});
}
