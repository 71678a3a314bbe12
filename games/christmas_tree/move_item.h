// One ornament on the scene: follows the pointer while dragged, rests on the tree, springs back or vanishes.
#pragma once

#include <memory>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

// On the root of the ornament template, a UI element whose world coordinates are screen pixels.
class MoveItem : public eng::Component {
public:
    // Scene data: the ornament's image.
    eng::Ref<eng::Image> icon;
    // The ornament's index in the controller's decoration list.
    int index = 0;

    // Shows `sp` at `scale` (the object's and the icon's local scale) and remembers the index.
    void init(std::shared_ptr<eng::Sprite> sp, float scale, int i);
    // Moves the ornament to the screen point (x and y; its z stays).
    void setPosition(eng::Vec2 vec2);
    // A drag begins: the ornament comes to the front of the others and stays there after the drop.
    void startMove();
    // A drag ends outside the trash: over the tree it rests where it is; elsewhere it goes back to
    // its last resting place with a pop, or is destroyed when it never rested on the tree.
    void stopMove(bool isTree);
    // Destroys the ornament.
    void remove();

    // For inspection: whether it has rested on the tree, and where it last did.
    bool hasRested() const { return isBack; }
    eng::Vec3 restingPlace() const { return basePos; }

protected:
    void awake() override;

private:
    void copyBasePos();

    eng::Vec3 pos{0, 0, 0};
    eng::Vec3 basePos{0, 0, 0};
    bool isBack = false;
    eng::TweenHandle pop_;
    eng::Vec3 popTo_{1, 1, 1};
};
