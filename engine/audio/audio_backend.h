// Where sound goes: a backend plays voices (OpenAL on devices, a recording backend in tests).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace eng {

class Engine;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice at `pitch` (1 as recorded, 2 an octave up and twice as fast); returns its id (> 0).
    virtual int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float pitch = 1.0f) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setPitch(int voice, float pitch) = 0;
    // False once a one-shot has played out or the voice was stopped.
    virtual bool isPlaying(int voice) const = 0;
    // Once a frame, with the frame time.
    virtual void update(float) {}
    // Whole-app pause (the app goes to the background) and resume.
    virtual void pauseAll() {}
    virtual void resumeAll() {}
};

// Keeps voices by the clock and reports what sounded to the journal: one-shots as "sound" (with
// their volume and pitch), looping voices as "music" (with their action: play, pause, resume, stop).
class RecordingAudioBackend : public AudioBackend {
public:
    explicit RecordingAudioBackend(Engine& engine) : engine_(engine) {}
    int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float pitch = 1.0f) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    void setPitch(int voice, float pitch) override;
    bool isPlaying(int voice) const override;
    void update(float dt) override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool loop;
        float pitch = 1.0f;
        bool paused = false;
        float elapsed = 0;
    };
    void noticeMusic(const Voice& v, const char* action);
    Engine& engine_;
    std::map<int, Voice> voices_;
    int next_ = 1;
};

}  // namespace eng
