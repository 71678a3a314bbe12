// One ornament on the scene.
#include "games/christmas_tree/move_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace {
// Moves one ornament and settles where it ends up. setPosition() follows the pointer, keeping the
// z read in awake(); stopMove() then records a resting place over the tree, returns to the last
// one, or destroys an ornament that has none.
constexpr float kPopSeconds = 0.2f;
}

void MoveItem::awake() { pos = transform().position(); }

void MoveItem::init(std::shared_ptr<eng::Sprite> sp, float scale, int i) {
    icon->setSprite(std::move(sp));
    transform().setLocalScale({scale, scale, scale});
    icon->transform().setLocalScale({scale, scale, scale});
    index = i;
}

void MoveItem::setPosition(eng::Vec2 vec2) {
    pos.x = vec2.x;
    pos.y = vec2.y;
    transform().setPosition(pos);
}

void MoveItem::startMove() { transform().setAsLastSibling(); }

void MoveItem::copyBasePos() {
    isBack = true;
    basePos = transform().position();
}

void MoveItem::stopMove(bool isTree) {
    if (isTree) {
        copyBasePos();
        return;
    }
    if (!isBack) {
        remove();
        return;
    }
    transform().setPosition(basePos);
    // A pop still running would make its part-grown size the one to return to: finish it first.
    if (pop_ && pop_->active()) {
        pop_->kill();
        transform().setLocalScale(popTo_);
    }
    // Read before the scale is zeroed, or the pop would grow back to nothing.
    popTo_ = transform().localScale();
    transform().setLocalScale({0, 0, 0});
    pop_ = eng::tween::scale(objectRef(), popTo_, kPopSeconds);
}

void MoveItem::remove() { eng::destroy(objectRef()); }
