#include "engine/audio/audio_backend.h"

#include "engine/core/engine.h"

namespace eng {

int RecordingAudioBackend::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    int id = next_++;
    voices_[id] = Voice{clip, volume, loop};
    if (loop) {
        noticeMusic(voices_[id], "play");
    } else {
        engine_.journal().notice("sound", {{"clip", clip ? clip->name : ""}, {"volume", volume}});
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

bool RecordingAudioBackend::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

void RecordingAudioBackend::update(float dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.elapsed += dt;
        bool over = !v.paused && !v.loop && (!v.clip || v.elapsed >= v.clip->length());
        it = over ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace eng
