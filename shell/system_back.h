// The system's back (Escape, the browser's back, Android's back key) as the game understands it.
#pragma once

#include "engine/core/engine.h"

// In a toy, back does what the toy's return button does: its sound, the way it leaves, the
// interstitial. On the chooser (the launcher, or the chooser open in a toy) there is nothing to go
// back to: the game stays, unless the platform's back may leave the app, which then quits.
class SystemBack : public eng::System {
public:
    void input(eng::Engine& engine) override;
    std::string_view name() const override { return "system back"; }
    unsigned phases() const override { return kInput; }
};
