// One nail's blows, its thud and its turn to red.
#include "games/knock_nails/nail.h"

#include "services/audio_manager.h"
#include "services/vibrate.h"

namespace {
constexpr const char* kCount = "count";
}

void Nail::awake() {
    defineHandler("KnockCb", [this] { KnockCb(); });
}

void Nail::Knock() {
    if (KnockCount > 2) return;
    ++KnockCount;
    if (animator->getInteger(kCount) <= 2) animator->setInteger(kCount, KnockCount);
}

void Nail::KnockCb() {
    if (KnockCount == 3) {
        if (overEvent.hasListeners()) overEvent.raise();
        meshRenderer->material().setColor(eng::Color(1, 0, 0, 1));
    }
    playAudioEndVibrate();
}

void Nail::playAudioEndVibrate() {
    Vibrate::Play(50);
    // No two blows ring quite the same.
    AudioManager::PlayEffect("HammerNailHit", AudioManager::Varied(0.04f, 1.0f, 0.1f));
}
