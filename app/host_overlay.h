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
    std::string_view name() const override { return "host overlay"; }
    unsigned phases() const override { return kInput | kRender; }

private:
    eng::java::DesktopHost& host_;
};

}  // namespace toyshelf
