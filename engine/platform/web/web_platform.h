// The browser platform: the SDL window drawn on the page's canvas, with what only a page has.
// The data folder is an IndexedDB mount the page loads before the game starts; every finished
// save is copied back to IndexedDB, and the store is saved in every frame that changes it.
// Vibrations go to navigator.vibrate where the browser has it; a hidden page pauses the game as
// a minimised window does. A WebGL context the browser takes away (memory pressure, a GPU reset)
// is asked back, and the game draws again once it returns. While nothing changes the page asks
// for no animation frames (restIfIdle), as the window sleeps.
#pragma once

#include <memory>
#include <string>

#include "engine/core/platform.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace eng {

class WebPlatform : public Platform {
public:
    // The data folder the page mounts before the game starts.
    static constexpr const char* kDataDir = "/data";
    // How long the untimed vibration lasts, as on a phone.
    static constexpr int kDefaultVibrationMs = 200;

    explicit WebPlatform(std::unique_ptr<SdlPlatform> window);
    ~WebPlatform() override;

    std::string name() const override { return "web"; }
    // The window's events, and the browser's back as the system back.
    bool pumpEvents(Engine& engine, Input& input) override;
    float frameDelta() override { return window_->frameDelta(); }
    void beginDrawing(Engine& engine) override { window_->beginDrawing(engine); }
    // Shows the frame, then saves the preference store if the frame changed it: a tab can be
    // closed at any moment, and the copy to IndexedDB that follows a save takes its time.
    void present(Engine& engine) override;
    Vec2 screenSize() const override { return window_->screenSize(); }
    void vibrate(Engine& engine) override;
    void fileSaved(Engine& engine, const std::filesystem::path& file) override;
    GraphicsState graphics() const override { return window_->graphics(); }
    // Why the data folder does not reach IndexedDB: none, blocked, not opened, or the latest copy
    // failed (until one succeeds).
    std::string storageProblem() const override;

    // Follows the page's visibility from now on: hidden pauses the engine (Engine::setPaused),
    // shown resumes. While paused the frame loop must not step the engine.
    void watchVisibility(Engine& engine);
    // The page was hidden or shown again: the watched engine pauses or resumes.
    void visibilityChanged(bool hidden);
    // Another tab saved `theirs`; `base` is the store this tab took in last. This tab's changes
    // since then go onto it, and the watched engine's store takes up the result.
    void takeSaved(const std::string& theirs, const std::string& base);
    bool paused() const { return window_->paused(); }
    // Follows the canvas's WebGL context from now on: its loss stops drawing (and asks the browser
    // to give it back), its return makes the game's graphics again.
    void watchContext();
    SdlPlatform& window() { return *window_; }

    // Ends a frame of the page's loop. After a frame that showed nothing new, with no redraw
    // asked for and more than a display frame left before the game next needs one
    // (SdlPlatform::restLeft), the page asks for no animation frame: the next frame runs from a
    // timer when the game needs it (an animation frame costs the browser a whole frame of its
    // own even when nothing is drawn), or at the next animation frame once something reaches the
    // game first: input, a resize, the page hidden or shown, the GL context lost or back, a back,
    // or anything the page hands over (Module.toyshelfWake).
    void restIfIdle(Engine& engine);
    // Something reached the game: a resting page asks for the next animation frame at once.
    void wake();
    // The rest's timer ran out: one frame now, and the animation frames again unless it rests on.
    void due();

    // Runs `frame` once per animation frame of the page, for good (but see restIfIdle); returns
    // at once. The platform must live as long as the page.
    void runFrames(std::function<void()> frame);

private:
    std::unique_ptr<SdlPlatform> window_;
    Engine* watched_ = nullptr;
    bool watchingContext_ = false;
    std::function<void()> frame_;
    // Waiting for the rest's timer or a wake; the loop of animation frames is paused meanwhile.
    bool resting_ = false;
    bool loopPaused_ = false;
    // The page's report, read again only when it changes.
    mutable int storageGeneration_ = 0;
    mutable std::string storageProblem_;
};

// Asks the browser for a vibration; nothing where it has no vibration API.
void webVibrate(int ms);
// Copies the data folder to IndexedDB; calls made while a copy runs are folded into one more.
void webSyncData();
// Hands one JSON line of what the game did to the page (its `toyshelf.notice`, if any).
void webNotice(const std::string& json);
// Tells the page the first frame is drawn (its loading screen goes).
void webFirstFrame();

}  // namespace eng
