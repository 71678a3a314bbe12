// Every finger as the platform reports it: this frame's events, and the polled state of the
// primary pointer (the first finger, or the mouse); and the system's back (Escape, the browser's
// back, Android's back key).
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Fingers are numbered from 0 by the platform, the lowest free number for each new touch; the
// mouse is finger 0. Finger 0 is the primary pointer.
inline constexpr int kMaxFingers = 10;

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    // Screen pixels, origin at the bottom left.
    Vec2 position{0, 0};
    int finger = 0;
};

// One immediate-mode GUI callback: a pointer event of the primary pointer, or the painting pass.
struct GuiEvent {
    enum class Type { Repaint, MouseDown, MouseDrag, MouseUp };
    Type type = Type::Repaint;
    // GUI coordinates: pixels with the origin at the top left.
    Vec2 mousePosition{0, 0};
};

class Input {
public:
    // The primary pointer. Held down now (also in the frame it was pressed); another finger never
    // presses, moves or releases it.
    bool pointerHeld() const { return fingers_[0].heldInFrame; }
    bool pointerPressed() const { return fingers_[0].pressed; }
    bool pointerReleased() const { return fingers_[0].released; }
    Vec2 pointerPosition() const { return fingers_[0].position; }
    // Any finger, the same way; false outside 0 to kMaxFingers - 1.
    bool fingerHeld(int finger) const;
    // The events of every finger that arrived for this frame, in order.
    const std::vector<PointerEvent>& events() const { return frameEvents_; }

    // The system's back was pressed for this frame (any number of presses count as one).
    bool backPressed() const { return back_; }
    // Whether that back may leave the app when the game has nothing to go back to (Android's key;
    // never the page's or the window's, which keep the player in the game).
    bool backMayLeave() const { return backMayLeave_; }

    // The platform queues events between frames; one of a finger out of range is dropped.
    void queue(const PointerEvent& e);
    void queueBack(bool mayLeave = false) {
        queuedBack_ = true;
        queuedBackMayLeave_ = queuedBackMayLeave_ || mayLeave;
    }
    // Moves the queued events into the new frame and derives the polled state from them.
    void beginFrame();

private:
    struct Finger {
        bool held = false;
        bool heldInFrame = false;
        bool pressed = false;
        bool released = false;
        Vec2 position{0, 0};
    };
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> frameEvents_;
    std::array<Finger, kMaxFingers> fingers_{};
    bool queuedBack_ = false, queuedBackMayLeave_ = false;
    bool back_ = false, backMayLeave_ = false;
};

}  // namespace eng
