// A sound source on a scene object: one clip it plays, pauses, resumes and stops, plus one-shots.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    // 1 plays clips as recorded; higher is higher and faster. Kept within kMinPitch..kMaxPitch.
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;
    float pitch() const { return pitch_; }
    void setPitch(float p);

    void play();
    void pause();
    void unPause();
    void stop();
    // Plays `clip` over whatever else sounds; one-shots overlap and cannot be stopped singly. Its
    // volume and pitch are the source's times the scales (a pitch within kMinPitch..kMaxPitch).
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f, float pitchScale = 1.0f);
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    int voice_ = 0;
    bool paused_ = false;
    std::vector<int> oneShots_;
};

}  // namespace eng
