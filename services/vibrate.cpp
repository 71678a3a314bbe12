// Timed vibrations go to the host; the untimed one to the platform.
#include "services/vibrate.h"

#include "engine/core/engine.h"
#include "engine/core/engine_local.h"
#include "engine/java/bridge.h"
#include "storage/pref_keys.h"
#include "storage/simple_storage.h"

namespace {

// A phone gives one vibration at a time: pops under several fingers in one frame ask once.
struct LastVibration {};
eng::EngineLocal<LastVibration, int> lastVibrationFrame{-1};

bool firstThisFrame() {
    int frame = eng::Engine::get().time().frameCount;
    if (lastVibrationFrame.get() == frame) return false;
    lastVibrationFrame = frame;
    return true;
}

}  // namespace

std::string Vibrate::vibrateKey() { return storage::PrefKeys::Vibrate; }

bool Vibrate::onVibrate() { return storage::SimpleStorage::loadBool(vibrateKey()); }

void Vibrate::onVibrate(bool value) { storage::SimpleStorage::save(vibrateKey(), value); }

void Vibrate::play(int64_t time) {
    if (!onVibrate() || !firstThisFrame()) return;
    eng::java::bridge().callStatic(kHandle, "Play", {eng::java::Value{time}});
}

void Vibrate::play() {
    if (!onVibrate() || !firstThisFrame()) return;
    auto& engine = eng::Engine::get();
    engine.platform().vibrate(engine);
}
