// What lets a platform show nothing new and sleep: whether the next frame must be drawn although
// the renderer would find it unchanged, and when the game next needs a frame although nothing
// drawn moves.
#pragma once

#include <limits>

namespace eng {

class Redraw {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // The next frame is drawn whatever the renderer finds: a screenshot is wanted, or the shown
    // picture was lost outside the game. Holds until a frame is drawn.
    void request() { requested_ = true; }
    bool requested() const { return requested_; }
    // The renderer drew the frame (or draws every frame).
    void drawn() { requested_ = false; }

    // Something needs a frame by this engine time though nothing drawn changes (a count that runs
    // out, a tween in its delay). Asked again in every frame that still needs it.
    void wakeAt(double time) {
        if (time < wake_) wake_ = time;
    }
    double wake() const { return wake_; }
    void beginFrame() { wake_ = kNever; }

    // Draws every frame, as before on-demand drawing existed: a reference to compare against.
    void setContinuous(bool on) { continuous_ = on; }
    bool continuous() const { return continuous_; }

private:
    bool requested_ = true;
    bool continuous_ = false;
    double wake_ = kNever;
};

}  // namespace eng
