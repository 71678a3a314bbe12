// The desktop window platform: an SDL2 window with an OpenGL ES 3.0 context, real frame time,
// the mouse and every finger as pointers, pause when minimised, and screenshots of the frame.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/platform.h"
#include "engine/platform/sdl/screenshot.h"
#include "engine/render/drawing_density.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

// Where the portrait game sits in a drawable of another shape: the largest centred area between
// 3:5 and 9:22 (width:height), in whole pixels, origin at the bottom left.
struct PortraitArea {
    Vec2 origin{0, 0};
    Vec2 size{0, 0};
};
inline constexpr float kWidestPortrait = 3.0f / 5.0f;
inline constexpr float kNarrowestPortrait = 9.0f / 22.0f;
PortraitArea fitPortrait(Vec2 drawable);

struct SdlWindowOptions {
    std::string title = "toyshelf";
    // Window size in screen coordinates; 0 makes a 9:16 portrait window that fits the display's
    // usable height.
    int width = 0;
    int height = 0;
    bool vsync = true;
    // The whole display, without the system's bars (a phone); a desktop keeps its resolution.
    bool fullscreen = false;
    // The longest frame time reported, so a stall (window drag, debugger) is not one giant step.
    float maxFrameDelta = 0.1f;
    // What each frame starts from, before the renderer draws.
    Color clearColor{0.93f, 0.90f, 0.86f, 1.0f};
    // The bars beside or above and below the game when the window is not of a portrait shape.
    Color barColor{0.11f, 0.10f, 0.13f, 1.0f};
    // Above 0: every frame steps this many seconds, as headless runs do, so that two runs can be
    // compared frame by frame.
    float fixedFrameDelta = 0;
    // A frame that shows nothing new is followed by a wait for the next event or due time (at
    // most maxFrameDelta) instead of the next display frame. Tests that step frames by hand and
    // draw nothing turn it off.
    bool waitWhenIdle = true;
    // A test hook: before the events of this frame (1 is the first), the GL context is destroyed
    // and a new one made, as Android does when the app comes back (see replaceContext). 0: never.
    // The environment variable TOYSHELF_TEST_REPLACE_GL_CONTEXT sets it when it is 0 here.
    int replaceContextAtFrame = 0;
    // Drawable pixels per point of the screen. 0: the display's own (Android: its DPI against
    // Android's 160 baseline; elsewhere the drawable's size against the window's). A test or the
    // runner's --density sets it to play a dense phone screen in a plain window.
    float screenDensity = 0;
    // Cap the density by the quality level and lower it on slow frames (DrawingDensity): the game
    // then draws into a smaller framebuffer that is scaled up into the window. Off where the page
    // sizes the canvas itself.
    bool capDensity = true;
};

class SdlPlatform : public Platform {
public:
    // The shortest wait after a frame that showed nothing new: one frame of a 60 Hz display.
    static constexpr double kDisplayFrame = 1.0 / 60.0;

    // Opens the window and its context. Without a display, or when SDL, the window or the
    // context fails, returns null and puts a one-line reason in `error`.
    static std::unique_ptr<SdlPlatform> create(const SdlWindowOptions& options, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::string name() const override { return "sdl"; }
    // Handles the window's events. While the window is minimised (or the app is in the
    // background) it waits here until it comes back.
    bool pumpEvents(Engine& engine, Input& input) override;
    // Clears the frame for whatever draws it (once a frame).
    void beginDrawing(Engine& engine) override;
    // Real seconds since the previous frame, clamped to maxFrameDelta (or the fixed frame time).
    float frameDelta() override;
    // Takes the requested screenshots of the finished frame, then swaps. A frame in which nothing
    // began drawing is not shown: the window keeps its picture, and the loop waits for an event,
    // the game's next due time (Engine::nextDue) or at most maxFrameDelta.
    void present(Engine& engine) override;
    // The game's screen in pixels, as of the latest pumpEvents: the window's drawable cut to a
    // portrait shape (see fitPortrait), at the capped density; the rest of the window shows bars.
    // Pointer positions are in this screen, and a press that starts on a bar is not passed on.
    Vec2 screenSize() const override { return screen_; }
    // Where that screen sits in the window's drawable (pixels, bottom-left origin).
    Vec2 screenOrigin() const { return origin_; }
    // How many drawable pixels that screen covers (larger than screenSize() while the density is
    // capped).
    Vec2 screenArea() const { return area_; }
    // The screen's density, the density drawn at now, and the density's state.
    float screenDensity() const { return screenDensity_; }
    float drawnDensity() const { return screenDensity_ * screen_.x / std::max(area_.x, 1.0f); }
    const DrawingDensity& density() const { return density_; }
    // One drawn frame took `seconds` (0: the run of drawn frames broke off). present() calls it
    // with the real time between drawn frames unless frames step a fixed time; tests feed it.
    void frameDrawnIn(float seconds);
    // The framebuffer the game draws into while the window shows bars or the density is capped;
    // it is copied (scaled up) into the window, between the bars, at present. 0 while the game
    // draws straight into the window: when the window is of a portrait shape at full density, or
    // when the framebuffer could not be made (the game then fills the window).
    unsigned gameFramebuffer() const { return fbo_; }
    // The context's generation and loss, and gameFramebuffer() as the frame's target.
    GraphicsState graphics() const override { return {generation_, lost_, fbo_}; }

    // The GL context was replaced by a new one: SDL's SDL_RENDER_DEVICE_RESET (Android hands a new
    // context on resume) and the browser's restored context come here. The platform's own
    // framebuffer is made again and the generation changes, so the renderer reloads what it keeps.
    void contextReplaced();
    // The browser took the context away: nothing is drawn until contextReplaced().
    void contextLost();
    // The test hook's work: destroys the context and makes a new one, then posts SDL's
    // SDL_RENDER_DEVICE_RESET so the reset reaches the game as it does on Android.
    void replaceContext();
    // Journals the vibration like every platform, then calls the vibrate handler (a screen shake).
    void vibrate(Engine& engine) override;

    // Gets every press of every finger first: when it returns true for a Down, the rest of that
    // press goes to it as well and the game never sees it.
    using PointerFilter = std::function<bool(const PointerEvent&)>;
    void setPointerFilter(PointerFilter filter) { filter_ = std::move(filter); }
    // Extra input each frame (scripted lines): pointer events it queues on the given Input pass
    // the filter like the window's own. Returning false ends the run.
    using EventSource = std::function<bool(Engine&, Input&)>;
    void setEventSource(EventSource source) { source_ = std::move(source); }
    void setVibrateHandler(std::function<void()> fn) { onVibrate_ = std::move(fn); }
    // Told after the app pauses (true) or resumes (false), once the engine has heard it.
    void setPauseHandler(std::function<void(bool)> fn) { onPause_ = std::move(fn); }
    // Told when the game's screen changes its size or place in the window (a resize, a new
    // drawing density).
    void setResizeHandler(std::function<void()> fn) { onResize_ = std::move(fn); }

    // Pauses or resumes as minimising the window does: the frames stand still while paused, and
    // the engine hears it (Engine::setPaused decides what a pause means). Does nothing when
    // already in that state.
    void setPaused(Engine& engine, bool paused);
    bool paused() const { return paused_; }

    // The latest mouse position, pressed or not (screen pixels, bottom-left origin).
    Vec2 hoverPosition() const { return hover_; }

    void setClearColor(Color c) { clear_ = c; }
    // Saves the frame finished at the next present as a PNG file (once per file and frame).
    void requestScreenshot(std::filesystem::path file);
    // Saved at the present of the frame in which the player closes the window.
    void setScreenshotOnQuit(std::filesystem::path file) { screenshotOnQuit_ = std::move(file); }
    // The game's current frame as drawn so far (without the bars), at the size it is drawn.
    PixelImage readFrame() const;

    int framesPresented() const { return framesPresented_; }
    // Frames that showed nothing new and waited for the next one.
    int idleWaits() const { return idleWaits_; }
    // After a frame that showed nothing new: the seconds the loop may still rest before the next
    // frame (until the game's next due time, at most maxFrameDelta from the frame's start); 0
    // after a drawn frame. The page, which must not block, rests on this itself.
    double restLeft() const { return restLeft_; }
    // Events are queued for the next pumpEvents.
    bool eventsWaiting() const;
    // Seconds from create() to the end of the first present; negative before it.
    double secondsToFirstPresent() const { return firstPresent_; }
    bool vsyncActive() const { return vsync_; }
    // Fills the graphics facts of the device from the context.
    void describeGraphics(DeviceInfo& device) const;
    SDL_Window* window() const { return window_; }

private:
    SdlPlatform() = default;
    void handle(const SDL_Event& e, Engine& engine, Input& input);
    void route(const PointerEvent& e, Input& input);
    void updateScreenSize();
    float displayDensity() const;
    void sizeFramebuffer(Vec2 size);
    void freeFramebuffer();
    // The names belong to a context that is gone: dropped, not deleted.
    void forgetFramebuffer();
    // A drawable pixel (top-left origin) as a game screen position.
    Vec2 drawableToScreen(float x, float y) const;
    Vec2 windowToScreen(float x, float y) const;
    bool onScreen(Vec2 p) const;
    void saveScreenshot(const std::filesystem::path& file) const;
    void awaitNextFrame(Engine& engine);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    SdlWindowOptions options_;
    Vec2 screen_{0, 0};
    Vec2 origin_{0, 0};
    Vec2 area_{0, 0};
    Vec2 drawable_{0, 0};
    DrawingDensity density_;
    float screenDensity_ = 1;
    // The density cap of the quality level, as of the latest pumpEvents.
    float levelCap_ = 0;
    float loggedDensity_ = 0;
    // The end of the latest drawn present; 0 when the frame before was not drawn.
    uint64_t drawnCounter_ = 0;
    Vec2 windowSize_{1, 1};
    unsigned fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    Vec2 fboSize_{0, 0};
    // Set when the framebuffer could not be made; tried again with the next context.
    bool fboFailed_ = false;
    uint64_t generation_ = 0;
    bool lost_ = false;
    int framesPumped_ = 0;
    Color clear_;
    bool vsync_ = false;
    bool quit_ = false;
    bool paused_ = false;

    uint64_t lastCounter_ = 0;
    uint64_t createdCounter_ = 0;
    uint64_t presentCounter_ = 0;
    double firstPresent_ = -1;
    int framesPresented_ = 0;
    int idleWaits_ = 0;
    double restLeft_ = 0;
    // Something began drawing this frame (the target is cleared).
    bool drawing_ = false;

    PointerFilter filter_;
    EventSource source_;
    std::function<void()> onVibrate_;
    std::function<void(bool)> onPause_;
    std::function<void()> onResize_;

    // The presses in progress by finger number: the mouse's (always finger 0, while no finger
    // touches) or a touch's, which SDL names by its own id; and whether the filter took it.
    struct Press {
        bool active = false;
        bool captured = false;
        int64_t touchId = 0;
    };
    std::array<Press, kMaxFingers> presses_{};
    bool mouseDown_ = false;
    int touches_ = 0;
    Vec2 hover_{0, 0};

    std::vector<std::filesystem::path> screenshots_;
    std::filesystem::path screenshotOnQuit_;
};

}  // namespace eng
