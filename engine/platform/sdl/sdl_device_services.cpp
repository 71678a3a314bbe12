// What the window offers beside drawing and input: vibration and screenshots of the frame.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace eng {

// Passes vibration on to an optional handler, and queues screenshot paths that present() drains,
// reading the game's pixels before the swap.
void SdlPlatform::vibrate(Engine& engine) {
    Platform::vibrate(engine);
    if (onVibrate_) Engine::guard("vibrate handler", onVibrate_);
}

PixelImage SdlPlatform::readFrame() const {
    // When the game draws straight into the window, fbo_ is 0 and screen_ the whole drawable.
    return readBackBuffer(static_cast<int>(screen_.x), static_cast<int>(screen_.y), fbo_);
}

void SdlPlatform::saveScreenshot(const std::filesystem::path& file) const {
    PixelImage img = readFrame();
    std::error_code ec;
    // Taking ec keeps a failure from throwing; the write below then reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (writePng(file, img))
        Log::info("screenshot saved to " + file.string());
    else
        Log::warning("cannot write the screenshot " + file.string());
}

void SdlPlatform::requestScreenshot(std::filesystem::path file) {
    // Paths compare as spelled: a.png and ./a.png are both kept.
    if (std::find(screenshots_.begin(), screenshots_.end(), file) == screenshots_.end())
        screenshots_.push_back(std::move(file));
}

}  // namespace eng
