/*
 * Keeps sound voices purely by arithmetic and writes what starts, and what happens to looping
 * ones, to the engine journal; no audio is output. Play hands out an id that the other calls look
 * up in one shared map, and an unknown id is ignored. Per-frame updates advance the elapsed time
 * of unpaused voices and drop finished one-shots, which is how their end becomes visible to
 * callers.
 */
#include "engine/audio/audio_backend.h"

#include <cmath>

#include "engine/core/engine.h"

namespace eng {

namespace {
// Four decimals are plenty to tell pitches apart, and keep the record readable.
double rounded(float v) { return std::round(double(v) * 10000.0) / 10000.0; }
}  // namespace

int RecordingAudioBackend::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float pitch) {
    // Ids start at 1 and go up, so a finished voice's id is not handed to its successor and a late
    // stop cannot hit the wrong sound.
    int id = next_++;
    voices_[id] = Voice{clip, volume, loop, pitch};
    if (loop) {
        noticeMusic(voices_[id], "play");
    } else {
        engine_.journal().notice("sound",
                                 {{"clip", clip ? clip->name : ""}, {"volume", volume}, {"pitch", rounded(pitch)}});
    }
    return id;
}

void RecordingAudioBackend::noticeMusic(const Voice& v, const char* action) {
    engine_.journal().notice("music", {{"clip", v.clip ? v.clip->name : ""}, {"action", action}, {"volume", v.volume}});
}

void RecordingAudioBackend::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.loop) noticeMusic(it->second, "stop");
    voices_.erase(it);
}

void RecordingAudioBackend::pause(int voice) {
    auto it = voices_.find(voice);
    // Pausing twice changes nothing and so adds no second journal entry.
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    if (it->second.loop) noticeMusic(it->second, "pause");
}

void RecordingAudioBackend::resume(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    if (it->second.loop) noticeMusic(it->second, "resume");
}

void RecordingAudioBackend::setVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void RecordingAudioBackend::setPitch(int voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

bool RecordingAudioBackend::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

void RecordingAudioBackend::update(float dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A voice pitched up plays through its clip sooner.
        if (!v.paused) v.elapsed += dt * v.pitch;
        // With dt 0.5 and pitch 2 a voice gains 1.0, so a one-second clip ends in one update. A
        // one-shot without a clip ends at its first unpaused update.
        bool over = !v.paused && !v.loop && (!v.clip || v.elapsed >= v.clip->length());
        it = over ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace eng
