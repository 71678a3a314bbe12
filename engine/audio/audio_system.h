// The engine's sound service: owns the backend and advances it every frame.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace eng {

class AudioSystem : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
    AudioBackend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
    void update(Engine&, float dt) override { backend_->update(dt); }
    void pauseChanged(Engine&, bool paused) override {
        if (paused)
            backend_->pauseAll();
        else
            backend_->resumeAll();
    }
    std::string_view name() const override { return "audio"; }
    unsigned phases() const override { return kUpdate | kPause; }

    // The engine's audio system; the first use adds one with the recording backend and
    // installs the clip loader.
    static AudioSystem& of(Engine& engine);
    // Installs a backend (the window platform's OpenAL one, say) before or after first use.
    static AudioSystem& install(Engine& engine, std::unique_ptr<AudioBackend> backend);

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace eng
