// The hammer's strike and its end.
#include "games/knock_nails/hammer.h"

#include "engine/core/scene_object.h"

namespace {
constexpr const char* kIsKnock = "isKnock";
constexpr const char* kDown = "Down";
}  // namespace

void Hammer::awake() {
    animator = object().getComponent<eng::Animator>();
    defineHandler("KnockCB", [this] { KnockCB(); });
    defineHandler("restoreClik", [this] { restoreClick(); });
}

void Hammer::Knock() {
    if (IsKnock) return;
    IsKnock = true;
    if (animator->getBool(kIsKnock)) return;
    animator->setBool(kIsKnock, true);
    animator->play(kDown);
}

void Hammer::KnockCB() {
    if (!animator->getBool(kIsKnock)) return;
    animator->setBool(kIsKnock, false);
    IsKnock = false;
}

void Hammer::SetPosition(const eng::Vec3& pos) { transform().setPosition(pos); }

void Hammer::restoreClick() { IsKnock = false; }
