// The hammer's strike and its end.
#include "games/knock_nails/hammer.h"

#include "engine/core/scene_object.h"

namespace {
// Plays one strike at a time: knock() raises the field and the animator's bool and starts "Down",
// and the clip's "KnockCB" event lowers both again.
constexpr const char* kIsKnock = "isKnock";
constexpr const char* kDown = "Down";
}  // namespace

void Hammer::awake() {
    animator = object().getComponent<eng::Animator>();
    defineHandler("KnockCB", [this] { knockCB(); });
    defineHandler("restoreClik", [this] { restoreClick(); });
}

void Hammer::knock() {
    if (isKnock) return;
    isKnock = true;
    if (animator->getBool(kIsKnock)) return;
    animator->setBool(kIsKnock, true);
    animator->play(kDown);
}

void Hammer::knockCB() {
    // With the bool already down there is no strike to end, so a repeated event changes nothing.
    if (!animator->getBool(kIsKnock)) return;
    animator->setBool(kIsKnock, false);
    isKnock = false;
}

void Hammer::setPosition(const eng::Vec3& pos) { transform().setPosition(pos); }

void Hammer::restoreClick() { isKnock = false; }
