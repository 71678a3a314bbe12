/*
 * Plays voices on OpenAL sources while an inner recording backend gets the same calls, hands out
 * the ids and keeps the clock for voices without a source. A voice started by play gets its clip's
 * buffer and a source from a capped pool; update gives the sources of ended one-shots back and
 * watches for a lost device. Each voice carries two pause flags, one for its own pause and one for
 * the whole app's, so that resumeAll restarts only what the app pause held back.
 */
#include "engine/audio/openal/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"

namespace eng {

namespace {
ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
// ALC_SOFT_pause_device's two calls, by their own types: not every OpenAL ships alext.h.
using DevicePauseCall = void (*)(ALCdevice*);
// ALC_EXT_disconnect's query and ALC_SOFT_reopen_device's call, for the same reason.
constexpr ALCenum kAlcConnected = 0x313;
using DeviceReopenCall = ALCboolean (*)(ALCdevice*, const ALCchar*, const ALCint*);
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Opens a device with stderr silenced: on a machine without sound the system's sound libraries
// print a screenful of their own errors, and the one warning we log says all of it.
ALCdevice* openQuietly(const char* device) {
#if defined(__unix__)
    // Text already buffered must reach the real stderr before the descriptor is redirected. The
    // redirect covers the whole process, so other threads' error output is lost too while the
    // device opens.
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    ALCdevice* d = alcOpenDevice(device);
    if (saved >= 0 && null >= 0) {
        // Pushes out what the libraries left in the buffer while it still goes to /dev/null; after
        // the restore it would show up.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
    }
    if (null >= 0) ::close(null);
    if (saved >= 0) ::close(saved);
    return d;
#else
    return alcOpenDevice(device);
#endif
}
}  // namespace

// Each failure undoes the steps before it, the context ahead of its device. On success the backend
// owns both and its destructor frees them.
std::unique_ptr<OpenAlBackend> OpenAlBackend::open(Engine& engine, const char* device) {
    ALCdevice* d = openQuietly(device);
    if (!d) return nullptr;
    ALCcontext* c = alcCreateContext(d, nullptr);
    if (!c || !alcMakeContextCurrent(c)) {
        if (c) alcDestroyContext(c);
        alcCloseDevice(d);
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(engine, d, c));
}

// Looks up the optional device extensions. Whatever the library lacks stays null, and the code
// that uses it then skips that step.
OpenAlBackend::OpenAlBackend(Engine& engine, void* device, void* context)
    : record_(engine), device_(device), context_(context) {
    if (alcIsExtensionPresent(dev(device), "ALC_SOFT_pause_device")) {
        auto pause = reinterpret_cast<DevicePauseCall>(alcGetProcAddress(dev(device), "alcDevicePauseSOFT"));
        auto resume = reinterpret_cast<DevicePauseCall>(alcGetProcAddress(dev(device), "alcDeviceResumeSOFT"));
        // Both or neither: a device paused for good would be worse than one left running.
        if (pause && resume) {
            pauseDevice_ = reinterpret_cast<void (*)()>(pause);
            resumeDevice_ = reinterpret_cast<void (*)()>(resume);
        }
    }
    ALCdevice* d = dev(device);
    if (alcIsExtensionPresent(d, "ALC_EXT_disconnect")) {
        deviceCalls_.connected = [d] {
            // Starts as true, so a query that writes nothing counts as connected and does not
            // trigger a reopen.
            ALCint connected = ALC_TRUE;
            alcGetIntegerv(d, kAlcConnected, 1, &connected);
            return connected != ALC_FALSE;
        };
    }
    if (alcIsExtensionPresent(d, "ALC_SOFT_reopen_device")) {
        if (auto reopen = reinterpret_cast<DeviceReopenCall>(alcGetProcAddress(d, "alcReopenDeviceSOFT"))) {
            // The system's default output: the one the new route leads to.
            deviceCalls_.reopen = [d, reopen] { return reopen(d, nullptr, nullptr) != ALC_FALSE; };
        }
    }
}

// The order matters: AL calls need a current context, a buffer cannot be deleted while a source
// holds it, and the context has to go before its device is closed.
OpenAlBackend::~OpenAlBackend() {
    alcMakeContextCurrent(ctx(context_));
    for (unsigned s : allSources_) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }
    if (!allSources_.empty()) alDeleteSources(static_cast<ALsizei>(allSources_.size()), allSources_.data());
    for (auto& [clip, entry] : buffers_) {
        if (entry.second) alDeleteBuffers(1, &entry.second);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
    alcCloseDevice(dev(device_));
}

// Returns the AL buffer of a clip, uploading it on first use; 0 means the clip cannot sound
// through AL.
unsigned OpenAlBackend::bufferFor(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->samples.empty()) return 0;
    // Keyed by address. The entry also holds the shared pointer, so the address cannot pass to
    // another clip while it is listed; clips therefore stay in memory as long as the backend does.
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    ALuint buffer = 0;
    // Clips with more than two channels get format 0 and are stored with buffer 0, without a
    // warning.
    ALenum format = clip->channels == 1 ? AL_FORMAT_MONO16 : clip->channels == 2 ? AL_FORMAT_STEREO16 : 0;
    if (format) {
        // Clears an error left by an earlier call, so the check below sees only this upload.
        alGetError();
        alGenBuffers(1, &buffer);
        // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400
        // bytes.
        alBufferData(buffer, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)),
                     clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            buffer = 0;
            Log::warning("cannot upload the sound " + clip->name);
        }
    }
    // Kept, failures too, so a bad clip is reported once.
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

// Tries the pool first, then a new source below the cap, then a one-shot's source. Returns 0 when
// none of these yields one, as when looping voices hold them all.
unsigned OpenAlBackend::takeSource() {
    if (!freeSources_.empty()) {
        unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    if (allSources_.size() < kMaxSources) {
        ALuint s = 0;
        alGetError();
        alGenSources(1, &s);
        if (alGetError() == AL_NO_ERROR && s) {
            allSources_.push_back(s);
            // Flat sound: every voice sits at the listener.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            return s;
        }
    }
    // Out of sources: the oldest one-shot gives up its own (it goes on by the clock, silently).
    // Looping voices are never cut.
    auto oldest = voices_.end();
    // Finds the lowest order among one-shots that still have a source, paused ones included. With
    // a loop of order 3 and one-shots of 5 and 9, the one-shot of 5 loses its source.
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (!it->second.loop && it->second.source &&
            (oldest == voices_.end() || it->second.order < oldest->second.order))
            oldest = it;
    }
    if (oldest == voices_.end()) return 0;
    unsigned s = oldest->second.source;
    // AL refuses a buffer change on a playing or paused source, so the stop comes first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    // The voice stays listed with source 0, which makes isPlaying and update follow the recorder's
    // clock for it.
    oldest->second.source = 0;
    return s;
}

// Zeroing the source makes a second call harmless; otherwise the same source would enter the pool
// twice and serve two voices.
void OpenAlBackend::release(Voice& v) {
    if (!v.source) return;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources_.push_back(v.source);
    v.source = 0;
}

int OpenAlBackend::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float pitch) {
    // The recorder goes first because its id also keys voices_; the call is journalled even if no
    // source can be had.
    int id = record_.play(clip, volume, loop, pitch);
    Voice v;
    v.loop = loop;
    v.order = order_++;
    // The buffer is settled before a source is taken, so a clip that cannot sound does not cut off
    // another voice.
    if (unsigned buffer = bufferFor(clip)) {
        v.source = takeSource();
        if (v.source) {
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            // AL rejects a negative gain, so it is raised to 0.
            alSourcef(v.source, AL_GAIN, std::max(volume, 0.0f));
            // Pooled sources keep the last voice's pitch: always set it.
            alSourcef(v.source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
            // A voice started while the app is paused is only marked; resumeAll starts it.
            if (appPaused_)
                v.pausedByApp = true;
            else
                alSourcePlay(v.source);
        }
    }
    voices_[id] = v;
    return id;
}

void OpenAlBackend::stop(int voice) {
    record_.stop(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    release(it->second);
    voices_.erase(it);
}

void OpenAlBackend::pause(int voice) {
    record_.pause(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    // The voice's own pause replaces the app's, so resumeAll leaves it paused until resume is
    // called.
    it->second.pausedByApp = false;
    if (it->second.source) alSourcePause(it->second.source);
}

void OpenAlBackend::resume(int voice) {
    record_.resume(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    if (!it->second.source) return;
    // Resuming during an app pause hands the voice over to resumeAll instead of sounding in the
    // background.
    if (appPaused_)
        it->second.pausedByApp = true;
    else
        alSourcePlay(it->second.source);
}

void OpenAlBackend::setVolume(int voice, float volume) {
    record_.setVolume(voice, volume);
    auto it = voices_.find(voice);
    if (it != voices_.end() && it->second.source) alSourcef(it->second.source, AL_GAIN, std::max(volume, 0.0f));
}

void OpenAlBackend::setPitch(int voice, float pitch) {
    record_.setPitch(voice, pitch);
    auto it = voices_.find(voice);
    // AL accepts only positive pitches; for others the source keeps its current one.
    if (it != voices_.end() && it->second.source && pitch > 0) alSourcef(it->second.source, AL_PITCH, pitch);
}

// A voice held only by the app pause still counts as playing, so callers do not take it for
// finished; one paused on its own does not.
bool OpenAlBackend::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.paused) return false;
    if (!v.source) return record_.isPlaying(voice);
    if (v.pausedByApp) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::keepDeviceConnected() {
    // A paused app holds no stream; the check waits for the resume.
    if (appPaused_ || !deviceCalls_.connected) return;
    // Counts down after a failed attempt: with 30 set, the next 30 calls return here and the 31st
    // tries again.
    if (reopenWait_ > 0) {
        --reopenWait_;
        return;
    }
    if (deviceCalls_.connected()) return;
    if (!deviceCalls_.reopen) {
        if (!lostReported_) Log::warning("the audio device was lost and cannot be reopened");
        lostReported_ = true;
        return;
    }
    // A successful reopen is not enough: the device is asked again, since the new output may be
    // gone as well.
    if (deviceCalls_.reopen() && deviceCalls_.connected()) {
        ++reopenCount_;
        // Lets a later loss be warned about again.
        lostReported_ = false;
        Log::info("the audio device was reopened");
        // The loss stopped every source; one-shots may end there, looping voices play on.
        for (auto& [id, v] : voices_) {
            if (!v.loop || !v.source || v.paused || v.pausedByApp) continue;
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // Playing a source that already plays would restart it from the beginning, hence the
            // state check.
            if (state != AL_PLAYING) alSourcePlay(v.source);
        }
        return;
    }
    if (!lostReported_) Log::warning("the audio device was lost; trying to reopen it");
    lostReported_ = true;
    reopenWait_ = kReopenRetryFrames;
}

void OpenAlBackend::update(float dt) {
    // The recorder's clock moves first, so the sweep below judges voices without a source by this
    // frame's time.
    record_.update(dt);
    keepDeviceConnected();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        bool over;
        // Paused and looping voices are not swept; a loop stays listed until stop is called.
        if (v.paused || v.pausedByApp || v.loop)
            over = false;
        else if (v.source) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            over = state == AL_STOPPED;
        } else {
            over = !record_.isPlaying(it->first);
        }
        if (over) {
            release(v);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::pauseAll() {
    // A repeated call changes nothing.
    if (appPaused_) return;
    appPaused_ = true;
    for (auto& [id, v] : voices_) {
        if (!v.source || v.paused) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A one-shot that has just ended must not be marked, or resumeAll would play it again from
        // the start.
        if (state != AL_PLAYING) continue;
        alSourcePause(v.source);
        v.pausedByApp = true;
    }
    if (pauseDevice_) {
        reinterpret_cast<DevicePauseCall>(pauseDevice_)(dev(device_));
        devicePaused_ = true;
    }
}

void OpenAlBackend::resumeAll() {
    if (!appPaused_) return;
    appPaused_ = false;
    // The device runs again before any source is started on it.
    if (devicePaused_) {
        reinterpret_cast<DevicePauseCall>(resumeDevice_)(dev(device_));
        devicePaused_ = false;
    }
    for (auto& [id, v] : voices_) {
        if (!v.pausedByApp) continue;
        v.pausedByApp = false;
        // A source paused by pauseAll goes on where it stopped; one first played during the app
        // pause starts at its beginning.
        if (v.source && !v.paused) alSourcePlay(v.source);
    }
}

std::unique_ptr<AudioBackend> makeDeviceAudioBackend(Engine& engine, const char* device) {
    if (auto al = OpenAlBackend::open(engine, device)) return al;
    Log::warning("no audio device could be opened; playing silently");
    return std::make_unique<RecordingAudioBackend>(engine);
}

}  // namespace eng
