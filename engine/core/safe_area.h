// The part of the screen a scene keeps its controls and its 3D view in: the screen less what the
// host lays over it (a banner) and what the device takes (cut-outs, the system's bars).
#pragma once

#include "engine/core/math.h"

namespace eng {

class Engine;

// Pixels kept free at each edge of the screen.
struct ScreenInsets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

// The screen area left for the game, in screen pixels with the origin at the bottom left; its
// edges lie on whole pixels of a screen of whole pixels.
struct SafeArea {
    Vec2 origin{0, 0};
    Vec2 size{0, 0};
    friend bool operator==(const SafeArea&, const SafeArea&) = default;
};

// Per engine: the device's own insets (set by the platform), the height of a banner the host
// shows at the bottom, above the device's bottom inset, and of the game's notice at the top, below
// the device's top inset.
class ScreenInsetsService {
public:
    void setSystemInsets(const ScreenInsets& insets) { system_ = insets; }
    const ScreenInsets& systemInsets() const { return system_; }
    void setBannerHeight(float pixels) { banner_ = pixels > 0 ? pixels : 0; }
    float bannerHeight() const { return banner_; }
    // A strip the game keeps at the top for a notice of its own while one shows (0: none).
    void setNoticeHeight(float pixels) { notice_ = pixels > 0 ? pixels : 0; }
    float noticeHeight() const { return notice_; }
    ScreenInsets total() const;

private:
    ScreenInsets system_;
    float banner_ = 0;
    float notice_ = 0;
};

// The screen less the insets. Insets that would leave less than half the screen are cut down to
// that, so a wrong report never squeezes the game to nothing.
SafeArea safeAreaOf(Vec2 screen, const ScreenInsets& insets);
// The engine's screen less its insets.
SafeArea safeArea(Engine& engine);
ScreenInsetsService& screenInsets(Engine& engine);

}  // namespace eng
