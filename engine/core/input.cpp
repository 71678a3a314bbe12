#include "engine/core/input.h"

#include <utility>

namespace eng {

void Input::beginFrame() {
    frameEvents_.swap(queued_);
    queued_.clear();
    back_ = std::exchange(queuedBack_, false);
    backMayLeave_ = std::exchange(queuedBackMayLeave_, false);
    pressed_ = released_ = false;
    bool wasHeld = held_;
    for (const auto& e : frameEvents_) {
        position_ = e.position;
        switch (e.type) {
            case PointerEvent::Type::Down:
                pressed_ = true;
                held_ = true;
                break;
            case PointerEvent::Type::Up:
                released_ = true;
                held_ = false;
                break;
            case PointerEvent::Type::Move: break;
        }
    }
    // A press and release within one frame still counts as held in that frame.
    heldInFrame_ = wasHeld || held_ || pressed_;
}

}  // namespace eng
