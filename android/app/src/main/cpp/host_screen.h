// What the app's host layer lays over the game (a banner) and what the device takes (cut-outs,
// the system's bars, the gesture area), brought into the engine's safe area.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/safe_area.h"

namespace eng {
class Engine;
namespace java {
class Bridge;
}
}  // namespace eng

namespace toyshelf::android {

// Where the game's screen sits in the window's drawable, in pixels with the origin at the bottom
// left (the portrait cut of SdlPlatform): `screen` is the game's own size, `area` what it covers
// of the drawable (larger while the drawing density is capped; 0 x 0: the same as `screen`).
struct ScreenPlacement {
    eng::Vec2 drawable{0, 0};
    eng::Vec2 origin{0, 0};
    eng::Vec2 screen{0, 0};
    eng::Vec2 area{0, 0};
};

// The host's insets, given in the window's pixels (top measured from the window's top), as the
// game screen's pixels: the bars beside a letterboxed game already keep that much free.
struct GameInsets {
    eng::ScreenInsets system;
    float banner = 0;
};
GameInsets gameInsets(const eng::ScreenInsets& window, float bannerHeight, const ScreenPlacement& placement);

// Hands the host ("Host.SetScreenListener") a listener whose reports, which arrive on the main
// thread, set `engine`'s system insets and banner height; `placement` is read at each report.
// The function returned applies the latest report again, for a placement that changed since
// (a new drawing density).
std::function<void()> listenForHostScreen(eng::Engine& engine, eng::java::Bridge& bridge,
                                          std::function<ScreenPlacement()> placement);

}  // namespace toyshelf::android
