// Sound through OpenAL: clips uploaded once to AL buffers, a pool of sources shared by one-shots,
// a source of its own for each looping voice. What sounds is journalled exactly as the recording
// backend does it, so records look the same with and without a sound device.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class OpenAlBackend : public AudioBackend {
public:
    // At most this many AL sources exist at once; a one-shot beyond them takes the oldest one-shot's.
    static constexpr size_t kMaxSources = 32;

    // Opens `device` (null: the system's default). Null when it cannot be opened.
    static std::unique_ptr<OpenAlBackend> open(Engine& engine, const char* device = nullptr);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float pitch = 1.0f) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    void setPitch(int voice, float pitch) override;
    // From the source's state; a clip without samples (made in code) plays by the clock.
    bool isPlaying(int voice) const override;
    // Returns the sources of finished one-shots to the pool, and reopens a lost output device.
    void update(float dt) override;
    // Pauses what is playing now; resumeAll restarts only those, not voices paused on their own.
    // Where the library can (ALC_SOFT_pause_device), the output device stops too, so an app in
    // the background holds no audio stream open.
    void pauseAll() override;
    void resumeAll() override;
    bool devicePaused() const { return devicePaused_; }

    // A phone's output goes away when headphones or Bluetooth come or go; the library then marks
    // the device disconnected and plays nothing until it is reopened (ALC_SOFT_reopen_device),
    // which keeps every source, buffer and context. The two calls default to the library's own;
    // a test may stand in for either.
    struct DeviceCalls {
        std::function<bool()> connected;  // null: the device counts as connected
        std::function<bool()> reopen;     // null: the library cannot reopen devices
    };
    void setDeviceCalls(DeviceCalls calls) { deviceCalls_ = std::move(calls); }
    const DeviceCalls& deviceCalls() const { return deviceCalls_; }
    // Frames between two attempts while the device stays lost: a route that is changing may
    // refuse the first ones.
    static constexpr int kReopenRetryFrames = 30;
    int reopenCount() const { return reopenCount_; }

    size_t bufferCount() const { return buffers_.size(); }
    size_t sourceCount() const { return allSources_.size(); }

private:
    OpenAlBackend(Engine& engine, void* device, void* context);
    struct Voice {
        unsigned source = 0;  // 0: silent (no samples, or no source could be had)
        bool loop = false;
        bool paused = false;
        bool pausedByApp = false;
        uint64_t order = 0;
    };
    unsigned bufferFor(const std::shared_ptr<AudioClip>& clip);
    unsigned takeSource();
    void release(Voice& v);
    void keepDeviceConnected();

    // Hands out the voice ids, keeps the clock for clips without samples and journals.
    RecordingAudioBackend record_;
    void* device_;
    void* context_;
    std::map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, unsigned>> buffers_;
    std::map<int, Voice> voices_;
    std::vector<unsigned> freeSources_;
    std::vector<unsigned> allSources_;
    uint64_t order_ = 0;
    bool appPaused_ = false;
    // The device's pause and resume (stored untyped, called as their own types), null where the
    // library lacks them.
    void (*pauseDevice_)() = nullptr;
    void (*resumeDevice_)() = nullptr;
    bool devicePaused_ = false;
    DeviceCalls deviceCalls_;
    int reopenWait_ = 0;
    int reopenCount_ = 0;
    bool lostReported_ = false;
};

// The backend for a desktop run: OpenAL when a device opens; otherwise one warning and a silent
// backend that keeps voices by the clock and journals like the recording one.
std::unique_ptr<AudioBackend> makeDeviceAudioBackend(Engine& engine, const char* device = nullptr);

}  // namespace eng
