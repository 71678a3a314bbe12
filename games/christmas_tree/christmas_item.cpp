// One entry of the ornament picker.
#include "games/christmas_tree/christmas_item.h"

namespace {
constexpr float kGrowSeconds = 0.2f;
}

void ChristmasItem::init(std::shared_ptr<eng::Sprite> sp, bool isVideo, int i) {
    icon->setSprite(std::move(sp));
    video->setActive(isVideo);
    index = i;
}

void ChristmasItem::unlock() { video->setActive(false); }

void ChristmasItem::hide() {
    // A grow still running would bring the entry back while its ornament is out.
    if (grow_) grow_->kill();
    grow_.reset();
    transform().setLocalScale({0, 0, 0});
}

void ChristmasItem::show() {
    if (transform().localScale() != eng::Vec3(0, 0, 0)) return;
    grow_ = eng::tween::scale(objectRef(), {1, 1, 1}, kGrowSeconds);
}
