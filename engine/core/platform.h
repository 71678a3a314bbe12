// What a platform backend (headless, SDL window, later Android and web) gives the engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/math.h"

namespace eng {

class Input;
class Engine;

// The graphics context as the renderer sees it at the start of a frame.
struct GraphicsState {
    // Changes whenever a new context replaces a lost one: whatever was kept on the GPU is gone
    // then (its names mean nothing, or something else) and must be made again.
    uint64_t generation = 0;
    // No context to draw with right now (the browser took it away); one may come back.
    bool lost = false;
    // The GL framebuffer the frame is drawn into (0: the window's own).
    unsigned framebuffer = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual std::string name() const = 0;
    // Feeds this frame's pointer events into `input`; false when the player asked to quit.
    virtual bool pumpEvents(Engine& engine, Input& input) = 0;
    // Seconds since the previous frame (fixed in headless runs).
    virtual float frameDelta() = 0;
    // Something is about to draw this frame: the platform readies its target (clears it). A frame
    // in which nothing began drawing shows no new picture, and the platform may wait then.
    virtual void beginDrawing(Engine&) {}
    // Shows the finished frame.
    virtual void present(Engine&) {}
    // Drawable size in pixels.
    virtual Vec2 screenSize() const = 0;
    // The device's default short vibration.
    virtual void vibrate(Engine& engine);
    // Told after a file was written in full and in place (the preference store, JSON records):
    // a platform whose files live in memory copies them to lasting storage here.
    virtual void fileSaved(Engine&, const std::filesystem::path&) {}
    // A platform without graphics, or whose context never goes away, keeps the default.
    virtual GraphicsState graphics() const { return {}; }
    // Why files saved in the data folder do not last (no lasting storage, or its latest copy
    // failed); empty while they do.
    virtual std::string storageProblem() const { return {}; }
};

// The plain fixed-step platform: no window, events come from whoever calls queue on Input.
class NullPlatform : public Platform {
public:
    NullPlatform(float frameTime = 1.0f / 60.0f, Vec2 screen = {720, 1280}) : frameTime_(frameTime), screen_(screen) {}
    std::string name() const override { return "null"; }
    bool pumpEvents(Engine&, Input&) override { return true; }
    float frameDelta() override { return frameTime_; }
    Vec2 screenSize() const override { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }
    void setFrameTime(float t) { frameTime_ = t; }

private:
    float frameTime_;
    Vec2 screen_;
};

}  // namespace eng
