// Draws the desktop host's cards and toasts over the game, and its vibration shake.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace eng::java {
class DesktopHost;
}

namespace toyshelf {

// Added after the UI system and before the renderer: it appends the host's model to the UI
// draw list of the frame, and keeps the banner's inset in step with the screen's size.
class HostOverlay : public eng::System {
public:
    explicit HostOverlay(eng::java::DesktopHost& host) : host_(host) {}
    void input(eng::Engine& engine) override;
    void render(eng::Engine& engine) override;
    // A line kept at the top of the window for the whole run (nothing can be saved...); empty: none.
    void setNotice(std::string text) { notice_ = std::move(text); }

private:
    eng::java::DesktopHost& host_;
    std::string notice_;
};

}  // namespace toyshelf
