// The window and its GL context: made to a portrait size, an offscreen framebuffer the game draws
// into, a lost or replaced context taken up, the frame time, pausing, and the finished frame shown
// between the bars. Input and the device services live beside it (sdl_input.cpp,
// sdl_device_services.cpp).
#include "engine/platform/sdl/sdl_platform.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/graphics_memory.h"
#include "engine/render/quality.h"

namespace eng {

namespace {

// The first frame has no earlier counter reading to measure from, so it gets this nominal step.
constexpr float kFirstFrameDelta = 1.0f / 60.0f;
// Room left for the title bar and panels when fitting the window to the display's height.
constexpr int kTitleBarRoom = 64;

bool hasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    // An explicit driver choice (offscreen, kmsdrm...) is the user's business.
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    // A variable that is set but empty counts as unset.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// Works in integers from the usable height. A 1920x1080 area gives h = 1080 - 64 = 1016 and w =
// 1016 * 9 / 16 = 571. If that is too wide, the width decides instead: 400x1000 gives 936 high and
// 526 wide, which becomes 400x711.
void portraitSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h < 160) {
        w = 405;
        h = 720;
        return;
    }
    // At 256 or less the title bar room would eat a quarter of the height or more, so the height
    // is used whole.
    h = usable.h > 4 * kTitleBarRoom ? usable.h - kTitleBarRoom : usable.h;
    w = h * 9 / 16;
    if (w > usable.w) {
        w = usable.w;
        h = w * 16 / 9;
    }
}

double seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Too wide a drawable loses width, too tall a one loses height, and shapes in between are returned
// whole. 1920x1080 has ratio 1.78, above 0.6, so the area is 648x1080 at x = 636. 1000x3000 has
// ratio 0.33, so it is 1000x2444 at y = 278. Sizes below 1 are raised to 1, which keeps the
// divisions defined.
PortraitArea fitPortrait(Vec2 drawable) {
    float w = std::max(drawable.x, 1.0f), h = std::max(drawable.y, 1.0f);
    float gw = w, gh = h;
    if (w / h > kWidestPortrait)
        gw = std::max(1.0f, std::floor(h * kWidestPortrait));
    else if (w / h < kNarrowestPortrait)
        gh = std::max(1.0f, std::floor(w / kNarrowestPortrait));
    // The origin is rounded down to a whole pixel, so an odd remainder puts the extra pixel on the
    // right or at the top: 5 spare pixels become 2 and 3.
    return {{std::floor((w - gw) / 2), std::floor((h - gh) / 2)}, {gw, gh}};
}

// The order matters: hints go before SDL's video starts, GL attributes before the window, and the
// swap interval after the context is current.
std::unique_ptr<SdlPlatform> SdlPlatform::create(const SdlWindowOptions& options, std::string& error) {
    if (!hasDisplay()) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }
    // EGL on X11 too, as on Android and under Wayland; the environment may still say otherwise.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Touch is read from finger events; mouse events made from touches are skipped.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back key comes to the game (SDLK_AC_BACK), which decides whether the app leaves.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Pairs with SDL_QuitSubSystem in the destructor. A failure here returns before the object
    // exists, so nothing is undone that was not started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }

    // From here on an early return destroys p, and the destructor releases whatever had been made
    // so far. The constructor is private, so std::make_unique cannot be used.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->options_ = options;
    // An option above 0 wins over the environment. Text that is not a number becomes 0 in atoi,
    // which no frame number matches.
    if (p->options_.replaceContextAtFrame <= 0) {
        if (const char* at = std::getenv("TOYSHELF_TEST_REPLACE_GL_CONTEXT"))
            p->options_.replaceContextAtFrame = std::atoi(at);
    }
    p->clear_ = options.clearColor;
    p->createdCounter_ = SDL_GetPerformanceCounter();

    // SDL chooses the window's pixel format from these attributes, so setting them after
    // SDL_CreateWindow would be too late.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int w = options.width, h = options.height;
    // One missing dimension replaces both, so a width given alone is not kept.
    if (w <= 0 || h <= 0) portraitSize(w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!p->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    p->context_ = SDL_GL_CreateContext(p->window_);
    if (!p->context_) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(p->window_, p->context_);
    // Holds what the driver granted, not what was asked for; present paces frames itself when the
    // two differ.
    p->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Gives screenSize() and the pointer conversions real values before the first pumpEvents.
    p->updateScreenSize();
    return p;
}

SdlPlatform::~SdlPlatform() {
    if (context_) {
        // GL names are deleted in whichever context is current, and another window's may be, so
        // ours is selected first. The context then goes before the window it was made for.
        SDL_GL_MakeCurrent(window_, context_);
        freeFramebuffer();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    // Counted: another window of the process (tests) keeps SDL up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::freeFramebuffer() {
    if (fbo_) {
        GLuint f = fbo_;
        glDeleteFramebuffers(1, &f);
    }
    // glDeleteRenderbuffers ignores a zero name, so one call covers a pair that is only partly
    // made.
    GLuint rb[2] = {colorBuffer_, depthBuffer_};
    if (rb[0] || rb[1]) glDeleteRenderbuffers(2, rb);
    forgetFramebuffer();
}

void SdlPlatform::forgetFramebuffer() {
    fbo_ = colorBuffer_ = depthBuffer_ = 0;
    // Real sizes are at least 1x1, so a zero size makes the next sizeFramebuffer allocate storage
    // again.
    fboSize_ = {0, 0};
}

// Makes the names on first use and reallocates their storage when the size changes. The context
// must be current. It leaves framebuffer 0 bound if it did any resizing, so callers bind their
// target afterwards.
void SdlPlatform::sizeFramebuffer(Vec2 size) {
    if (!fbo_) {
        GLuint ids[2] = {0, 0};
        glGenFramebuffers(1, &ids[0]);
        fbo_ = ids[0];
        glGenRenderbuffers(2, ids);
        colorBuffer_ = ids[0];
        depthBuffer_ = ids[1];
    }
    // updateScreenSize runs every drawn frame, so without this return the storage would be
    // reallocated each time.
    if (size == fboSize_) return;
    const auto w = static_cast<GLsizei>(size.x), h = static_cast<GLsizei>(size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // Depth and stencil share one packed buffer, which is why a single renderbuffer fills the
    // combined attachment below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fboSize_ = size;
    if (!complete) {
        Log::warning("the game's framebuffer cannot be made; it fills the whole window");
        freeFramebuffer();
        // Stops updateScreenSize from trying again, and warning again, on every frame;
        // contextReplaced clears it.
        fboFailed_ = true;
    }
}

float SdlPlatform::displayDensity() const {
    if (options_.screenDensity > 0) return options_.screenDensity;
#if defined(__ANDROID__)
    // Android's drawable is the screen's pixels at once; its density is the DPI over 160.
    float dpi = 0;
    if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window_)), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        return dpi / 160.0f;
    return 1;
#else
    return drawable_.x / windowSize_.x;
#endif
}

void SdlPlatform::updateScreenSize() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    drawable_ = {static_cast<float>(std::max(dw, 1)), static_cast<float>(std::max(dh, 1))};
    windowSize_ = {static_cast<float>(std::max(ww, 1)), static_cast<float>(std::max(wh, 1))};
    const PortraitArea area = fitPortrait(drawable_);
    screenDensity_ = displayDensity();
    Vec2 drawn = area.size;
    if (options_.capDensity && levelCap_ > 0) {
        density_.setLimits(screenDensity_, levelCap_);
        const float scale = std::min(1.0f, density_.value() / screenDensity_);
        drawn = {std::max(1.0f, std::round(area.size.x * scale)), std::max(1.0f, std::round(area.size.y * scale))};
        const float now = screenDensity_ * drawn.x / area.size.x;
        // Said when it changes; a screen drawn at its own density from the start says nothing.
        const bool uncapped = loggedDensity_ == 0 && scale == 1;
        if (std::abs(now - loggedDensity_) > 0.01f && !uncapped) {
            loggedDensity_ = now;
            char text[80];
            std::snprintf(text, sizeof text, "the game is drawn at %.3gx (the screen is %.3gx)",
                          static_cast<double>(density_.value()), static_cast<double>(screenDensity_));
            Log::info(text);
        }
    }
    // Bars or a lower density need a framebuffer of the game's own; otherwise the game draws into
    // the window directly.
    const bool own = (area.size != drawable_ || drawn != area.size) && !fboFailed_;
    if (!lost_) {
        if (own)
            sizeFramebuffer(drawn);
        else if (fbo_)
            freeFramebuffer();
    }
    // Without the framebuffer the game takes the whole drawable.
    const bool framed = own && !fboFailed_;
    const Vec2 origin = framed ? area.origin : Vec2(0, 0), covered = framed ? area.size : drawable_;
    const Vec2 screen = framed ? drawn : drawable_;
    if (origin == origin_ && covered == area_ && screen == screen_) return;
    origin_ = origin;
    area_ = covered;
    screen_ = screen;
    if (onResize_) Engine::guard("resize handler", onResize_);
}

void SdlPlatform::frameDrawnIn(float seconds) {
    if (!options_.capDensity) return;
    if (density_.frame(seconds)) {
        char text[80];
        std::snprintf(text, sizeof text, "frames are slow: the game is drawn at %.3gx from now on",
                      static_cast<double>(density_.value()));
        Log::info(text);
    }
}

void SdlPlatform::contextReplaced() {
    // Android's SDL has made a new context and made it current; the one we held is gone.
    if (SDL_GLContext current = SDL_GL_GetCurrentContext()) context_ = current;
    // Everything is reset before updateScreenSize below: with fbo_ still set it would reuse names
    // from the old context, and with lost_ still set it would skip making new ones.
    forgetFramebuffer();
    fboFailed_ = false;
    lost_ = false;
    ++generation_;
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the context, so the new one has to be told again.
    if (vsync_) SDL_GL_SetSwapInterval(1);
    updateScreenSize();
    Log::info("the GL context was replaced; the game's graphics are made again");
}

// Repeated calls do nothing. Only the names are dropped, since there is no context left to delete
// them in.
void SdlPlatform::contextLost() {
    if (lost_) return;
    lost_ = true;
    forgetFramebuffer();
    Log::warning("the GL context was lost; drawing stops until it comes back");
}

void SdlPlatform::replaceContext() {
    SDL_GL_MakeCurrent(window_, nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::error(std::string("cannot make a new OpenGL ES 3.0 context: ") + SDL_GetError());
        contextLost();
        return;
    }
    // The new context is already both current and in context_, so the comparison in pumpEvents
    // would see no change. This event is what leads to contextReplaced, in the same pumpEvents
    // that called here.
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
}

float SdlPlatform::frameDelta() {
    restLeft_ = 0;
    if (options_.fixedFrameDelta > 0) return options_.fixedFrameDelta;
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = lastCounter_ == 0 ? kFirstFrameDelta : static_cast<float>(seconds(now - lastCounter_));
    lastCounter_ = now;
    return std::clamp(dt, 0.0f, options_.maxFrameDelta);
}

void SdlPlatform::beginDrawing(Engine&) {
    if (drawing_ || lost_) return;
    drawing_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SdlPlatform::setPaused(Engine& engine, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine.setPaused(paused);
    // The time away is not a frame.
    if (!paused) lastCounter_ = SDL_GetPerformanceCounter();
    drawnCounter_ = 0;
    if (onPause_) Engine::guard("pause handler", [&] { onPause_(paused); });
}

void SdlPlatform::present(Engine& engine) {
    restLeft_ = 0;
    // A frame nobody drew shows what the last one showed: no copy, no swap, and the loop sleeps.
    if (!lost_ && !screenshots_.empty()) beginDrawing(engine);
    if (!drawing_ && !lost_) {
        // A still picture is not a slow frame: the run of drawn frames starts again.
        drawnCounter_ = 0;
        awaitNextFrame(engine);
        return;
    }
    // While the context is lost nothing is drawn: the screenshots wait for a frame that is.
    if (!lost_ && !screenshots_.empty()) {
        auto files = std::move(screenshots_);
        screenshots_.clear();
        for (auto& f : files) saveScreenshot(f);
    }
    if (fbo_ && !lost_) {
        // The bars, then the game's picture between them: pixel for pixel, or scaled up smoothly
        // from a lower density.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, static_cast<GLsizei>(drawable_.x), static_cast<GLsizei>(drawable_.y));
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const Color& bar = options_.barColor;
        glClearColor(bar.r, bar.g, bar.b, bar.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        const auto x = static_cast<GLint>(origin_.x), y = static_cast<GLint>(origin_.y);
        const auto w = static_cast<GLint>(screen_.x), h = static_cast<GLint>(screen_.y);
        const auto aw = static_cast<GLint>(area_.x), ah = static_cast<GLint>(area_.y);
        glBlitFramebuffer(0, 0, w, h, x, y, x + aw, y + ah, GL_COLOR_BUFFER_BIT,
                          aw == w && ah == h ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SDL_GL_SwapWindow(window_);
    uint64_t now = SDL_GetPerformanceCounter();
    if (!vsync_ && options_.vsync && presentCounter_ != 0) {
        // No swap interval from the driver: keep to about 60 frames a second rather than spin.
        double spent = seconds(now - presentCounter_);
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        now = SDL_GetPerformanceCounter();
    }
    presentCounter_ = now;
    if (framesPresented_++ == 0) firstPresent_ = seconds(now - createdCounter_);
    // Frames stepped by a fixed time are compared frame by frame: their density follows no clock.
    if (options_.fixedFrameDelta <= 0) frameDrawnIn(drawnCounter_ ? static_cast<float>(seconds(now - drawnCounter_)) : 0.0f);
    drawnCounter_ = now;
}

void SdlPlatform::awaitNextFrame(Engine& engine) {
    // Frames stepped by a fixed time are compared frame by frame, not paced.
    if (options_.fixedFrameDelta > 0 || !options_.waitWhenIdle) return;
    // Until an event comes or the game's next timer is due, at most a frame's longest step (so
    // game time keeps up with real time), at least one display frame (so nothing spins).
    const double untilDue = engine.nextDue() - engine.time().time;
    const double target = std::max(kDisplayFrame, std::min(untilDue, static_cast<double>(options_.maxFrameDelta)));
    const double spent = lastCounter_ ? seconds(SDL_GetPerformanceCounter() - lastCounter_) : 0.0;
    const double left = target - spent;
    if (left <= 0) return;
    ++idleWaits_;
    restLeft_ = left;
#if defined(__EMSCRIPTEN__)
    // The main thread never blocks: the page stops asking for animation frames instead.
#else
    // Peeks only: the event is handled by the next pumpEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));
#endif
}

bool SdlPlatform::eventsWaiting() const { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE; }

void SdlPlatform::describeGraphics(DeviceInfo& device) const {
    // glGetString returns null without a current context; the device name then stays as it was.
    if (auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) device.graphicsDeviceName = r;
    readGraphicsFigures(device);
}

}  // namespace eng
