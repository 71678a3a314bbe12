// The size watcher: compares the screen with the last size seen on every GUI pass.
#include "shell/size_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

// Compares the screen with the stored size on each GUI pass, raises the change event when they
// differ, and draws the size as a label. Listeners can find the watcher through instance, which
// searches the scene only when its cached reference is empty.
eng::Ref<SizeManager> SizeManager::instance() {
    if (!instance_) instance_ = eng::Engine::get().findObjectOfType<SizeManager>();
    return instance_;
}

void SizeManager::onGui(const eng::GuiEvent&) {
    eng::Vec2 screen = eng::Gui::screenSize();
    int width = static_cast<int>(screen.x);
    int height = static_cast<int>(screen.y);
    debugStr = "width " + std::to_string(width) + " hight= " + std::to_string(height);
    // Both stored sizes start at 0, which is why the first pass differs.
    if (screen.x != currentWidth || screen.y != currentHight) {
        if (onSizeValueChange.hasListeners()) {
            onSizeValueChange.raise(width, height);
            eng::Log::info("尺寸有变化....");
        }
        currentWidth = screen.x;
        currentHight = screen.y;
    }
    eng::Gui::label({100, 100, 200, 50}, debugStr, style);
}
