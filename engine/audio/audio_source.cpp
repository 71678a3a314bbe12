/*
 * Turns calls on a component into voices of the engine's audio backend. The source tracks one main
 * voice by id, 0 meaning none, and a list of one-shot ids. Volume and pitch are stored here, so
 * values set before play reach the next voice, while a live main voice is changed at once.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace eng {

namespace {
AudioBackend& backend(Engine& engine) { return AudioSystem::of(engine).backend(); }
}  // namespace

void AudioSource::awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) backend(engine()).setVolume(voice_, volume_);
}

void AudioSource::setPitch(float p) {
    pitch_ = std::clamp(p, kMinPitch, kMaxPitch);
    if (voice_) backend(engine()).setPitch(voice_, pitch_);
}

void AudioSource::play() {
    // A second play restarts: the old voice is stopped first, so the main clip does not overlap
    // itself. Without a clip the call only stops.
    if (voice_) backend(engine()).stop(voice_);
    voice_ = 0;
    paused_ = false;
    if (clip) voice_ = backend(engine()).play(clip, volume_, loop, pitch_);
}

void AudioSource::pause() {
    if (!voice_ || paused_) return;
    paused_ = true;
    backend(engine()).pause(voice_);
}

void AudioSource::unPause() {
    if (!voice_ || !paused_) return;
    paused_ = false;
    backend(engine()).resume(voice_);
}

void AudioSource::stop() {
    if (voice_) backend(engine()).stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale, float pitchScale) {
    if (!oneShot) return;
    auto& b = backend(engine());
    // Ended ids are dropped before a new one joins; the list exists so that onDestroy can stop
    // what still sounds.
    std::erase_if(oneShots_, [&](int v) { return !b.isPlaying(v); });
    // With pitch 2 and scale 3 the product 6 is cut to 4.
    float pitch = std::clamp(pitch_ * pitchScale, kMinPitch, kMaxPitch);
    oneShots_.push_back(b.play(oneShot, volume_ * volumeScale, false, pitch));
}

bool AudioSource::isPlaying() const {
    if (!voice_ || paused_) return false;
    return AudioSystem::of(engine()).backend().isPlaying(voice_);
}

void AudioSource::onDestroy() {
    // The engine may be shutting down; the backend still exists while components are destroyed.
    if (auto* e = &engine(); e && e->system<AudioSystem>()) {
        auto& b = e->system<AudioSystem>()->backend();
        if (voice_) b.stop(voice_);
        for (int v : oneShots_) b.stop(v);
    }
    voice_ = 0;
    oneShots_.clear();
}

}  // namespace eng
