/*
 * Gathers pointer events as they arrive and turns them into per-finger state once a frame: queue()
 * only stores, and beginFrame() replays the batch in arrival order.
 */
#include "engine/core/input.h"

#include <utility>

namespace eng {

bool Input::fingerHeld(int finger) const {
    return finger >= 0 && finger < kMaxFingers && fingers_[static_cast<size_t>(finger)].heldInFrame;
}

void Input::queue(const PointerEvent& e) {
    // beginFrame() indexes fingers_ with this number unchecked, so a finger out of range must be
    // dropped here.
    if (e.finger < 0 || e.finger >= kMaxFingers) return;
    queued_.push_back(e);
}

void Input::beginFrame() {
    frameEvents_.swap(queued_);
    queued_.clear();
    back_ = std::exchange(queuedBack_, false);
    backMayLeave_ = std::exchange(queuedBackMayLeave_, false);
    // Taken before the replay: a finger held earlier and released in this batch ends with held
    // false, yet counts as held this frame.
    std::array<bool, kMaxFingers> wasHeld{};
    for (size_t i = 0; i < fingers_.size(); ++i) {
        wasHeld[i] = fingers_[i].held;
        fingers_[i].pressed = fingers_[i].released = false;
    }
    for (const auto& e : frameEvents_) {
        Finger& f = fingers_[static_cast<size_t>(e.finger)];
        f.position = e.position;
        switch (e.type) {
            case PointerEvent::Type::Down:
                f.pressed = true;
                f.held = true;
                break;
            // Leaves pressed alone, so Down then Up in one batch sets both flags.
            case PointerEvent::Type::Up:
                f.released = true;
                f.held = false;
                break;
            case PointerEvent::Type::Move: break;
        }
    }
    // A press and release within one frame still counts as held in that frame.
    for (size_t i = 0; i < fingers_.size(); ++i)
        fingers_[i].heldInFrame = wasHeld[i] || fingers_[i].held || fingers_[i].pressed;
}

}  // namespace eng
