// One nail's blows, its thud and its turn to red.
#include "games/knock_nails/nail.h"

#include "services/audio_manager.h"
#include "services/vibrate.h"

namespace {
constexpr const char* kCount = "count";
}

void Nail::awake() {
    defineHandler("KnockCb", [this] { knockCb(); });
}

void Nail::knock() {
    if (knockCount > 2) return;
    ++knockCount;
    if (animator->getInteger(kCount) <= 2) animator->setInteger(kCount, knockCount);
}

void Nail::knockCb() {
    if (knockCount == 3) {
        if (overEvent.hasListeners()) overEvent.raise();
        meshRenderer->material().setColor(eng::Color(1, 0, 0, 1));
    }
    playAudioEndVibrate();
}

void Nail::playAudioEndVibrate() {
    Vibrate::play(50);
    // No two blows ring quite the same.
    AudioManager::playEffect("HammerNailHit", AudioManager::varied(0.04f, 1.0f, 0.1f));
}
