// The window's input: SDL's events mapped to pointers (the mouse and every finger), back, quit,
// pause and size changes, and the scripted source that stands in for them.
#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/quality.h"

namespace eng {

Vec2 SdlPlatform::drawableToScreen(float x, float y) const {
    // The area the game covers in the window may hold fewer game pixels (a capped density).
    const float sx = screen_.x / std::max(area_.x, 1.0f), sy = screen_.y / std::max(area_.y, 1.0f);
    return {(x - origin_.x) * sx, (drawable_.y - y - origin_.y) * sy};
}

Vec2 SdlPlatform::windowToScreen(float x, float y) const {
    // Window coordinates start at the top left and may be smaller than pixels (HiDPI).
    float sx = drawable_.x / windowSize_.x, sy = drawable_.y / windowSize_.y;
    return drawableToScreen(x * sx, y * sy);
}

bool SdlPlatform::onScreen(Vec2 p) const { return p.x >= 0 && p.y >= 0 && p.x <= screen_.x && p.y <= screen_.y; }

void SdlPlatform::route(const PointerEvent& e, Input& input) {
    if (e.finger < 0 || e.finger >= kMaxFingers) return;
    bool& captured = presses_[static_cast<size_t>(e.finger)].captured;
    if (e.type == PointerEvent::Type::Down)
        captured = filter_ && filter_(e);
    else if (captured && filter_)
        filter_(e);
    if (!captured) input.queue(e);
    if (e.type == PointerEvent::Type::Up) captured = false;
}

void SdlPlatform::handle(const SDL_Event& e, Engine& engine, Input& input) {
    using T = PointerEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(engine, false);
            break;
        case SDL_RENDER_DEVICE_RESET:
            contextReplaced();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    setPaused(engine, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    setPaused(engine, false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateScreenSize();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // What was shown may be gone (a covered window on X11).
                    engine.redraw().request();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Held keys repeat; one press is one back.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) input.queueBack();
#if defined(__ANDROID__)
            if (e.key.keysym.sym == SDLK_AC_BACK) input.queueBack(true);
#else
            if (e.key.keysym.sym == SDLK_AC_BACK) input.queueBack();
#endif
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || touches_ > 0) break;
            Vec2 p = windowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            hover_ = p;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) break;
            // A press on the bars beside the game is nobody's.
            if (down && !onScreen(p)) break;
            mouseDown_ = down;
            route({down ? T::Down : T::Up, p, 0}, input);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            hover_ = windowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (mouseDown_) route({T::Move, hover_, 0}, input);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p = drawableToScreen(e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y);
            auto same = [&](const Press& f) { return f.active && f.touchId == e.tfinger.fingerId; };
            auto held = std::find_if(presses_.begin(), presses_.end(), same);
            if (e.type == SDL_FINGERDOWN) {
                if (held != presses_.end() || mouseDown_ || !onScreen(p)) break;
                // The lowest free number: the first finger down is the primary pointer, and a
                // finger that comes down after it lifted takes that place again.
                auto free = std::find_if(presses_.begin(), presses_.end(), [](const Press& f) { return !f.active; });
                if (free == presses_.end()) break;
                free->active = true;
                free->touchId = e.tfinger.fingerId;
                ++touches_;
                route({T::Down, p, static_cast<int>(free - presses_.begin())}, input);
            } else if (held != presses_.end()) {
                const int finger = static_cast<int>(held - presses_.begin());
                if (e.type == SDL_FINGERUP) {
                    held->active = false;
                    --touches_;
                }
                route({e.type == SDL_FINGERUP ? T::Up : T::Move, p, finger}, input);
            }
            hover_ = p;
            break;
        }
        default:
            break;
    }
}

bool SdlPlatform::pumpEvents(Engine& engine, Input& input) {
    if (++framesPumped_ == options_.replaceContextAtFrame) replaceContext();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, engine, input);
    // Minimised or in the background: the game stands still until it comes back.
    while (paused_ && !quit_) {
        if (SDL_WaitEventTimeout(&e, 250)) handle(e, engine, input);
    }
    if (source_ && !quit_) {
        Input scripted;
        bool more = source_(engine, scripted);
        scripted.beginFrame();
        for (const auto& pe : scripted.events()) route(pe, input);
        if (scripted.backPressed()) input.queueBack(scripted.backMayLeave());
        if (!more) quit_ = true;
    }
    if (quit_ && !screenshotOnQuit_.empty()) requestScreenshot(screenshotOnQuit_);
    // A screenshot shows the current picture, so its frame is drawn even if nothing changed.
    if (!screenshots_.empty()) engine.redraw().request();
    // Back from the background, Android's SDL may have made a new context current before its
    // reset event is polled: it is taken up now, before anything draws with the old names.
    if (SDL_GLContext current = SDL_GL_GetCurrentContext(); current && current != context_ && !lost_)
        contextReplaced();
    if (lost_) return !quit_;

    SDL_GL_MakeCurrent(window_, context_);
    if (options_.capDensity) {
        Engine::WorkScope scope(engine);
        levelCap_ = QualitySettings::current().maxDensity;
    }
    updateScreenSize();
    drawing_ = false;
    return !quit_;
}

}  // namespace eng
