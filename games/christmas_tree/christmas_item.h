// One entry of the ornament picker: its icon, its lock mark, and shrinking away while dragged out.
#pragma once

#include <memory>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

// On the root of the picker entry template. An entry is shown (scale 1) or hidden (scale 0).
class ChristmasItem : public eng::Component {
public:
    // Scene data: the icon image and the lock mark.
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::SceneObject> video;
    // The ornament's index in the controller's decoration list.
    int index = 0;

    // Shows `sp`, the lock mark when `isVideo`, and remembers the index.
    void init(std::shared_ptr<eng::Sprite> sp, bool isVideo, int i);
    // The lock mark goes.
    void unlock();
    // Scale zero at once.
    void hide();
    // A hidden entry grows back to full size in 0.2 s; an entry at any other scale is left alone.
    void show();

private:
    eng::TweenHandle grow_;
};
