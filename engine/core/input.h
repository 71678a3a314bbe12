// The primary pointer as the platform reports it: polled state plus this frame's events, and the
// system's back (Escape, the browser's back, Android's back key).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    // Screen pixels, origin at the bottom left.
    Vec2 position{0, 0};
};

// One immediate-mode GUI callback: a pointer event, or the painting pass.
struct GuiEvent {
    enum class Type { Repaint, MouseDown, MouseDrag, MouseUp };
    Type type = Type::Repaint;
    // GUI coordinates: pixels with the origin at the top left.
    Vec2 mousePosition{0, 0};
};

class Input {
public:
    // Held down now (also in the frame it was pressed).
    bool pointerHeld() const { return heldInFrame_; }
    bool pointerPressed() const { return pressed_; }
    bool pointerReleased() const { return released_; }
    Vec2 pointerPosition() const { return position_; }
    // The events that arrived for this frame, in order.
    const std::vector<PointerEvent>& events() const { return frameEvents_; }

    // The system's back was pressed for this frame (any number of presses count as one).
    bool backPressed() const { return back_; }
    // Whether that back may leave the app when the game has nothing to go back to (Android's key;
    // never the page's or the window's, which keep the player in the game).
    bool backMayLeave() const { return backMayLeave_; }

    // The platform queues events between frames.
    void queue(const PointerEvent& e) { queued_.push_back(e); }
    void queueBack(bool mayLeave = false) {
        queuedBack_ = true;
        queuedBackMayLeave_ = queuedBackMayLeave_ || mayLeave;
    }
    // Moves the queued events into the new frame and derives the polled state from them.
    void beginFrame();

private:
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> frameEvents_;
    bool queuedBack_ = false, queuedBackMayLeave_ = false;
    bool back_ = false, backMayLeave_ = false;
    bool held_ = false;
    bool heldInFrame_ = false;
    bool pressed_ = false;
    bool released_ = false;
    Vec2 position_{0, 0};
};

}  // namespace eng
