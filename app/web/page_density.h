// The canvas's density on the page: the phone's own, capped by the game's quality level, and
// lowered a step while frames are slow (eng::DrawingDensity). The page draws the canvas at the
// density asked for; the game sees the new size as a resized window.
#pragma once

#include "engine/core/engine.h"
#include "engine/render/drawing_density.h"

namespace toyshelf {

class PageDensity {
public:
    // After each frame the engine stepped; `drawn` when it showed something new. Only a run of
    // drawn frames is timed: the page rests between frames that draw nothing.
    void frame(eng::Engine& engine, bool drawn);

private:
    eng::DrawingDensity density_;
    double lastFrameMs_ = 0;
    float applied_ = 0;
};

}  // namespace toyshelf
