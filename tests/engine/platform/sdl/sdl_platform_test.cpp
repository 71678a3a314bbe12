// The window platform on SDL's offscreen driver (no display needed): pointer mapping, the
// pointer filter, quitting, pausing, screenshots of the cleared frame, and a replaced or lost
// GL context.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 180, kH = 320;

// Counts the pause and resume calls instead of passing them on to the recording backend, so a test
// can compare the totals with the number of times the app went away and came back.
class CountingAudio : public RecordingAudioBackend {
public:
    using RecordingAudioBackend::RecordingAudioBackend;
    void pauseAll() override { ++paused; }
    void resumeAll() override { ++resumed; }
    int paused = 0, resumed = 0;
};

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir = fs::temp_directory_path() / ("toyshelf-sdl-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Log::setConsole(false);
        std::string error;
        if (!open(error)) GTEST_SKIP() << "no window: " << error;
    }
    bool open(std::string& error, int width = kW, int height = kH, int replaceContextAtFrame = 0) {
        engine.reset();
        platform = nullptr;
        SdlWindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.waitWhenIdle = waitWhenIdle;
        options.replaceContextAtFrame = replaceContextAtFrame;
        auto p = SdlPlatform::create(options, error);
        if (!p) return false;
        platform = p.get();
        EngineConfig config;
        config.dataDir = dir;
        engine = std::make_unique<Engine>(config, std::move(p));
        return true;
    }
    void TearDown() override {
        engine.reset();
        Log::setConsole(true);
        fs::remove_all(dir);
    }

    Uint32 windowId() const { return SDL_GetWindowID(platform->window()); }
    // Most tests step frames that draw nothing, and need them at once.
    bool waitWhenIdle = false;
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId();
        e.button.which = which;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = what;
        push(e);
    }
    void plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
    // The frame's pointer events as "D x,y" / "M x,y" / "U x,y", with " #N" for fingers after the first.
    std::vector<std::string> stepEvents() {
        engine->step();
        std::vector<std::string> out;
        for (auto& e : engine->input().events()) {
            const char* t = e.type == PointerEvent::Type::Down ? "D" : e.type == PointerEvent::Type::Move ? "M" : "U";
            out.push_back(std::string(t) + " " + std::to_string(int(e.position.x)) + "," +
                          std::to_string(int(e.position.y)) + (e.finger ? " #" + std::to_string(e.finger) : ""));
        }
        return out;
    }

    fs::path dir;
    // Borrowed: the engine owns the platform, so this is valid only as long as the engine is.
    SdlPlatform* platform = nullptr;
    std::unique_ptr<Engine> engine;
};

using Events = std::vector<std::string>;

}  // namespace

TEST(PortraitFit, TheGameKeepsAPortraitShapeBetween3To5And9To22Centred) {
    // Too wide a window gets its width from its height: 720 * 3 / 5 = 432, with (1280 - 432) / 2 =
    // 424 left on each side. Too narrow a one gets its height from its width: 400 * 22 / 9 =
    // 977.8, cut to 977, and the bar of 511.5 is cut to 511. The size of an empty window is 1x1,
    // so code that divides by it does not meet a zero.
    struct Case {
        Vec2 drawable, origin, size;
    } cases[] = {
        {{720, 1280}, {0, 0}, {720, 1280}},     // a phone shape fills the window
        {{480, 800}, {0, 0}, {480, 800}},       // 3:5, the widest
        {{900, 2200}, {0, 0}, {900, 2200}},     // 9:22, the narrowest
        {{1280, 720}, {424, 0}, {432, 720}},    // landscape: bars at the sides
        {{800, 800}, {160, 0}, {480, 800}},     // square
        {{400, 2000}, {0, 511}, {400, 977}},    // narrower than 9:22: bars above and below
        {{0, 0}, {0, 0}, {1, 1}},               // a window with no area yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawable.x << "x" << c.drawable.y);
        PortraitArea a = fitPortrait(c.drawable);
        EXPECT_EQ(a.origin, c.origin);
        EXPECT_EQ(a.size, c.size);
    }
}

TEST_F(SdlPlatformTest, ALandscapeWindowShowsTheGameBetweenBarsAndPressesOnTheBarsAreNobodys) {
    std::string error;
    // Replaces the portrait window that SetUp opened.
    ASSERT_TRUE(open(error, 400, 200)) << error;
    // 120x200 in the middle of the window, from x 140.
    EXPECT_EQ(engine->screenSize(), Vec2(120, 200));
    EXPECT_EQ(platform->screenOrigin(), Vec2(140, 0));
    EXPECT_NE(platform->gameFramebuffer(), 0u);

    // Window x 150 less the bar of 140 is 10, and y 50 from the top is 150 from the bottom. The
    // drag ends at x 160, outside the 120 wide game, and is not clamped.
    mouseButton(true, 150, 50);
    mouseMove(300, 60);  // a drag may leave the game: it goes on
    mouseButton(false, 300, 60);
    EXPECT_EQ(stepEvents(), (Events{"D 10,150", "M 160,140", "U 160,140"}));

    // Where a press begins decides for all of it: the mouse release at x 150 and the finger's lift
    // at x 200 are inside the game, yet neither is reported.
    mouseButton(true, 20, 50);  // on the left bar
    mouseButton(false, 150, 50);
    finger(SDL_FINGERDOWN, 3, 0.95f, 0.5f);  // on the right bar
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    EXPECT_EQ(stepEvents(), Events{});

    engine->step();
    // The frame read back is the game's area alone, without the bars.
    PixelImage frame = platform->readFrame();
    EXPECT_EQ(frame.width, 120);
    EXPECT_EQ(frame.height, 200);
}

TEST_F(SdlPlatformTest, MouseAndTouchDriveThePrimaryPointerFromTheBottomLeft) {
    EXPECT_EQ(engine->screenSize(), Vec2(kW, kH));

    mouseMove(30, 40);  // hovering: no event, but the position is known
    mouseButton(true, 10, 20);
    mouseMove(12, 25);
    mouseButton(false, 14, 30);
    EXPECT_EQ(stepEvents(), (Events{"D 10,300", "M 12,295", "U 14,290"}));
    // The hover position follows the release as well, not just plain moves.
    EXPECT_EQ(platform->hoverPosition(), Vec2(14, 290));

    // Not ours: the right button, mouse events made from touches. A second finger is finger 1 and
    // leaves the primary pointer to the first.
    mouseButton(true, 5, 5, SDL_BUTTON_RIGHT);
    mouseButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    // Finger numbers go by order of landing, not by SDL's ids: touch 7 becomes finger 0 and touch
    // 8 finger 1.
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    mouseButton(true, 5, 5);  // the mouse waits while a finger presses
    finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    EXPECT_EQ(stepEvents(), (Events{"D 90,240", "D 18,288 #1", "M 36,256 #1", "M 90,160", "U 36,256 #1"}));
    // Still finger 0's place, although finger 1 was the last to send an event.
    EXPECT_EQ(engine->input().pointerPosition(), Vec2(90, 160));
    EXPECT_TRUE(engine->input().pointerHeld());
    EXPECT_TRUE(engine->input().fingerHeld(1));  // pressed and lifted in this frame
    // The far corner maps to the full width, 180, and not to the last pixel, 179.
    finger(SDL_FINGERUP, 7, 1.0f, 1.0f);
    EXPECT_EQ(stepEvents(), (Events{"U 180,0"}));
    // The held state is checked one step after the release, as a finger still counts as held in
    // the frame in which it lifts.
    engine->step();
    EXPECT_FALSE(engine->input().pointerHeld());
}

// Follows finger numbers through lifts, repeats and the limit. A number belongs to its touch until
// that touch lifts and then becomes free, so the others are not renumbered when an earlier one
// goes.
TEST_F(SdlPlatformTest, EachTouchTakesTheLowestFreeFingerNumber) {
    finger(SDL_FINGERDOWN, 100, 0.1f, 0.5f);
    finger(SDL_FINGERDOWN, 200, 0.2f, 0.5f);
    finger(SDL_FINGERDOWN, 300, 0.3f, 0.5f);
    EXPECT_EQ(stepEvents(), (Events{"D 18,160", "D 36,160 #1", "D 54,160 #2"}));
    // The first lifts: the primary pointer is up while the others hold, and the next touch is
    // the primary pointer again.
    finger(SDL_FINGERUP, 100, 0.1f, 0.5f);
    finger(SDL_FINGERMOTION, 300, 0.3f, 0.25f);
    EXPECT_EQ(stepEvents(), (Events{"U 18,160", "M 54,240 #2"}));
    EXPECT_TRUE(engine->input().pointerReleased());
    EXPECT_TRUE(engine->input().fingerHeld(1));
    EXPECT_TRUE(engine->input().fingerHeld(2));
    // Fingers 1 and 2 are still down, so the lowest free number is 0.
    finger(SDL_FINGERDOWN, 400, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f);  // already down: a repeat is ignored
    finger(SDL_FINGERUP, 999, 0.5f, 0.5f);    // never seen
    EXPECT_EQ(stepEvents(), (Events{"D 90,160"}));
    EXPECT_TRUE(engine->input().pointerPressed());

    // Ten at once at most; an eleventh touch is nobody's.
    finger(SDL_FINGERUP, 200, 0.2f, 0.5f);
    finger(SDL_FINGERUP, 300, 0.3f, 0.5f);
    finger(SDL_FINGERUP, 400, 0.5f, 0.5f);
    stepEvents();
    // One touch more than there are numbers. The extra one produces no press, and its lift below
    // is silent too, so the only release reported is that of finger 9, the last one to get a
    // number.
    for (int i = 0; i < kMaxFingers + 1; ++i) finger(SDL_FINGERDOWN, 1000 + i, 0.05f * float(i + 1), 0.5f);
    EXPECT_EQ(stepEvents().size(), size_t(kMaxFingers));
    finger(SDL_FINGERUP, 1000 + kMaxFingers, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 1000 + kMaxFingers - 1, 0.5f, 0.5f);
    EXPECT_EQ(stepEvents(), (Events{"U 90,160 #9"}));
}

TEST_F(SdlPlatformTest, EscapeAndTheBackKeyAreTheSystemBackOncePerPress) {
    auto key = [&](SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId();
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        push(e);
    };
    // A held key sends repeats, and those must not count as further presses.
    struct Case {
        SDL_Keycode sym;
        Uint8 repeat;
        bool back;
    } cases[] = {{SDLK_ESCAPE, 0, true}, {SDLK_AC_BACK, 0, true}, {SDLK_ESCAPE, 1, false}, {SDLK_a, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        key(c.sym, c.repeat);
        engine->step();
        EXPECT_EQ(engine->input().backPressed(), c.back);
        // Only Android's own back key may take the player out of the app.
        EXPECT_FALSE(engine->input().backMayLeave());
        // The press lasts a single frame: a step without new key events clears it.
        engine->step();
        EXPECT_FALSE(engine->input().backPressed());
    }
}

TEST_F(SdlPlatformTest, TheFilterTakesWholePressesIncludingScriptedOnes) {
    std::vector<std::string> filtered;
    // Only the answer to a press matters. Once a press is taken, its moves and release still come
    // here but their answers change nothing; once it is declined, the filter hears no more of it.
    platform->setPointerFilter([&](const PointerEvent& e) {
        filtered.push_back(std::to_string(int(e.type)));
        return e.position.x < 50;
    });
    mouseButton(true, 10, 10);
    mouseMove(100, 10);
    mouseButton(false, 100, 10);
    // The move and release at x 100 get false from the filter, yet the game sees neither because
    // the press at x 10 was taken.
    EXPECT_TRUE(stepEvents().empty());
    EXPECT_EQ(filtered.size(), 3u);

    // Declined at the press: the game keeps the whole press, wherever it goes.
    filtered.clear();
    mouseButton(true, 100, 10);
    mouseMove(10, 10);
    mouseButton(false, 10, 10);
    EXPECT_EQ(stepEvents(), (Events{"D 100,310", "M 10,310", "U 10,310"}));
    EXPECT_EQ(filtered.size(), 1u);

    // Each finger's press is taken or left on its own.
    filtered.clear();
    finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f);   // x 18: taken
    finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);   // x 90: the game's
    finger(SDL_FINGERMOTION, 1, 0.9f, 0.5f);
    finger(SDL_FINGERMOTION, 2, 0.1f, 0.5f);
    finger(SDL_FINGERUP, 1, 0.9f, 0.5f);
    finger(SDL_FINGERUP, 2, 0.1f, 0.5f);
    // The second touch stays finger 1 although the filter took the first: taken touches keep their
    // number. The four filter calls are three for the taken press and one for the declined press.
    EXPECT_EQ(stepEvents(), (Events{"D 90,160 #1", "M 18,160 #1", "U 18,160 #1"}));
    EXPECT_EQ(filtered.size(), 4u);

    int frames = 0;
    // Runs once per step, and its events pass through the same filter: the press at x 20 is taken
    // along with its release, and the one at x 120 gets through. Positions are already in game
    // coordinates, so y is not flipped. Returning false asks the engine to quit, which happens
    // here in the second step.
    platform->setEventSource([&](Engine&, Input& input) {
        ++frames;
        input.queue({PointerEvent::Type::Down, {20, 20}});
        input.queue({PointerEvent::Type::Up, {20, 20}});
        input.queue({PointerEvent::Type::Down, {120, 20}});
        return frames < 2;
    });
    EXPECT_EQ(stepEvents(), (Events{"D 120,20"}));
    EXPECT_FALSE(engine->quitRequested());
    engine->step();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsTheRunAfterThatFramesScreenshot) {
    for (Uint32 how : {Uint32(SDL_QUIT), Uint32(SDL_WINDOWEVENT)}) {
        SCOPED_TRACE(how);
        std::string error;
        ASSERT_TRUE(open(error)) << error;
        fs::remove_all(dir);
        platform->setScreenshotOnQuit(dir / "last.png");
        engine->step();
        EXPECT_FALSE(engine->quitRequested());
        if (how == SDL_QUIT)
            plain(SDL_QUIT);
        else
            windowEvent(SDL_WINDOWEVENT_CLOSE);
        engine->runFrames(5);
        EXPECT_TRUE(engine->quitRequested());
        // Nothing draws here: only the screenshot's frame is shown.
        EXPECT_EQ(platform->framesPresented(), 1);
        EXPECT_TRUE(fs::exists(dir / "last.png"));
    }
}

TEST_F(SdlPlatformTest, GoingAwaySavesThePreferencesAndPausesTheAudio) {
    auto& audio = AudioSystem::install(*engine, std::make_unique<CountingAudio>(*engine));
    // The cast holds because the backend installed on the line above is a CountingAudio.
    auto& counting = static_cast<CountingAudio&>(audio.backend());
    std::vector<bool> told;
    platform->setPauseHandler([&](bool p) { told.push_back(p); });
    struct Case {
        Uint32 away, back;
        bool window;
    } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true},
                 {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, false}};
    // Serves as the value to save and as the expected number of pauses and resumes. A new value in
    // each pass gives the store something to write.
    int n = 0;
    for (auto& c : cases) {
        ++n;
        engine->prefs().setInt("visits", n);
        // Leaving and returning are both queued before the one step, so both must be handled in
        // that frame, in order, and the platform ends up not paused.
        if (c.window) {
            windowEvent(static_cast<Uint8>(c.away));
            windowEvent(static_cast<Uint8>(c.back));
        } else {
            plain(c.away);
            plain(c.back);
        }
        engine->step();
        EXPECT_FALSE(engine->prefs().dirty());
        // A second store reads the file from disk, which shows that the value was written and not
        // just kept in memory.
        EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("visits"), n);
        EXPECT_EQ(counting.paused, n);
        EXPECT_EQ(counting.resumed, n);
        EXPECT_FALSE(platform->paused());
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
    // A restore without a minimise first is no resume.
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    engine->step();
    EXPECT_EQ(counting.resumed, 2);
}

TEST_F(SdlPlatformTest, ScreenshotsAreTheFrameAtTheDrawableSize) {
    platform->setClearColor({1.0f, 0.5f, 0.0f, 1.0f});
    platform->requestScreenshot(dir / "shots" / "a.png");
    platform->requestScreenshot(dir / "shots" / "a.png");
    engine->step();
    std::optional<PixelImage> shot = readPng(dir / "shots" / "a.png");
    ASSERT_TRUE(shot);
    const int w = shot->width, h = shot->height;
    const uint8_t* px = shot->rgba.data();
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    for (int i : {0, (kH / 2) * kW + kW / 2, kW * kH - 1}) {
        EXPECT_EQ(px[i * 4 + 0], 255);
        EXPECT_NEAR(px[i * 4 + 1], 128, 1);
        EXPECT_EQ(px[i * 4 + 2], 0);
    }
    EXPECT_EQ(platform->framesPresented(), 1);
    EXPECT_GT(platform->secondsToFirstPresent(), 0);
}

TEST_F(SdlPlatformTest, ScreenshotsShowWhatTheRenderPhaseDrewTopRowFirst) {
    // A renderer stand-in paints the bottom ten rows green.
    struct Painter : System {
        void render(Engine& engine) override {
            engine.platform().beginDrawing(engine);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, kW, 10);
            glClearColor(0, 1, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
    };
    engine->addSystem<Painter>();
    platform->setClearColor({0, 0, 1, 1});
    platform->requestScreenshot(dir / "b.png");
    engine->step();
    std::optional<PixelImage> shot = readPng(dir / "b.png");
    ASSERT_TRUE(shot);
    const int w = shot->width, h = shot->height;
    const uint8_t* px = shot->rgba.data();
    auto green = [&](int row) { return px[(row * w) * 4 + 1] == 255 && px[(row * w) * 4 + 2] == 0; };
    EXPECT_FALSE(green(0));
    EXPECT_FALSE(green(h - 11));
    EXPECT_TRUE(green(h - 10));
    EXPECT_TRUE(green(h - 1));
    // The next frame starts from the clear colour again, scissor or not.
    engine->step();
    PixelImage img = platform->readFrame();
    ASSERT_EQ(img.width, kW);
    EXPECT_EQ(img.rgba[2], 255);
}

namespace {
// A renderer stand-in: paints the bottom ten rows of the frame's target green, as the renderer
// draws into the platform's framebuffer of the frame.
struct GreenFloor : System {
    void render(Engine& engine) override {
        const GraphicsState g = engine.platform().graphics();
        if (g.lost) return;
        engine.platform().beginDrawing(engine);
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4096, 10);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

bool greenAt(const PixelImage& img, int rowFromTop) {
    const uint8_t* p = img.rgba.data() + static_cast<size_t>(rowFromTop) * img.width * 4;
    return p[0] == 0 && p[1] == 255 && p[2] == 0;
}
}  // namespace

TEST_F(SdlPlatformTest, AReplacedContextIsTakenUpAndTheGameDrawsOnWithOrWithoutBars) {
    struct Case {
        int width, height;
        bool bars;
    } cases[] = {{kW, kH, false}, {400, 200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        std::string error;
        // The test hook replaces the context before the events of frame 3.
        ASSERT_TRUE(open(error, c.width, c.height, 3)) << error;
        // Added in each pass, because open() made a new engine.
        engine->addSystem<GreenFloor>();
        platform->setClearColor({0, 0, 1, 1});
        // A portrait window is drawn into directly; only bars need a framebuffer of the game's own.
        EXPECT_EQ(platform->gameFramebuffer() != 0, c.bars);
        EXPECT_EQ(platform->graphics().framebuffer, platform->gameFramebuffer());
        const Vec2 screen = engine->screenSize();
        // Frames 1 and 2 still run on the first context; the single step after them is frame 3.
        engine->runFrames(2);
        EXPECT_EQ(platform->graphics().generation, 0u);

        engine->step();
        EXPECT_EQ(platform->graphics().generation, 1u);
        EXPECT_FALSE(platform->graphics().lost);
        // The bars' framebuffer died with the old context and must exist again in the new one,
        // while the screen size stays the same.
        EXPECT_EQ(platform->gameFramebuffer() != 0, c.bars);
        EXPECT_EQ(engine->screenSize(), screen);
        PixelImage img = platform->readFrame();
        ASSERT_EQ(img.width, static_cast<int>(screen.x));
        EXPECT_TRUE(greenAt(img, img.height - 1));
        EXPECT_FALSE(greenAt(img, img.height - 11));
        EXPECT_EQ(img.rgba[2], 255) << "the top row has the clear colour";
        // Using an object name from the old context could leave an error behind.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(SdlPlatformTest, AContextSdlMadeCurrentBeforeItsResetEventIsTakenUpBeforeTheFrameDraws) {
    engine->addSystem<GreenFloor>();
    engine->step();
    // As Android's SDL does on resume: a new context, current, and the event still to come.
    SDL_GLContext fresh = SDL_GL_CreateContext(platform->window());
    ASSERT_TRUE(fresh) << SDL_GetError();
    // The test sends no reset event, so the platform has to notice by itself that another context
    // is current. It adopts that one instead of making its own.
    engine->step();
    EXPECT_EQ(platform->graphics().generation, 1u);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), fresh);
    EXPECT_TRUE(greenAt(platform->readFrame(), kH - 1));
}

TEST_F(SdlPlatformTest, AFrameNobodyDrawsIsNotShownAndWaitsAndAScreenshotDrawsTheCurrentPicture) {
    // Paints as the renderer does: only when a frame must be drawn.
    struct OnDemandFloor : GreenFloor {
        int painted = 0;
        void render(Engine& engine) override {
            if (!engine.redraw().requested()) return;
            engine.redraw().drawn();
            ++painted;
            GreenFloor::render(engine);
        }
    };
    waitWhenIdle = true;
    std::string error;
    ASSERT_TRUE(open(error)) << error;
    auto& floor = engine->addSystem<OnDemandFloor>();
    platform->setClearColor({0, 0, 1, 1});
    engine->step();
    EXPECT_EQ(platform->framesPresented(), 1);
    EXPECT_EQ(platform->idleWaits(), 0);
    engine->runFrames(3);
    EXPECT_EQ(platform->framesPresented(), 1) << "nothing new, nothing shown";
    EXPECT_EQ(platform->idleWaits(), 3);

    platform->requestScreenshot(dir / "rest.png");
    engine->step();
    EXPECT_EQ(floor.painted, 2) << "a screenshot has its frame drawn";
    EXPECT_EQ(platform->framesPresented(), 2);
    std::optional<PixelImage> shot = readPng(dir / "rest.png");
    ASSERT_TRUE(shot);
    const int w = shot->width, h = shot->height;
    const uint8_t* px = shot->rgba.data();
    EXPECT_EQ(px[2], 255) << "the top row has the clear colour";
    EXPECT_EQ(px[((h - 1) * w) * 4 + 1], 255) << "the bottom row is the floor";
}

TEST_F(SdlPlatformTest, WhileTheContextIsLostFramesGoOnAndScreenshotsWaitForItsReturn) {
    engine->addSystem<GreenFloor>();
    engine->step();
    // Called directly, in place of the notice that a browser would give.
    platform->contextLost();
    EXPECT_TRUE(platform->graphics().lost);
    platform->requestScreenshot(dir / "back.png");
    engine->runFrames(3);
    EXPECT_FALSE(fs::exists(dir / "back.png"));
    EXPECT_EQ(platform->framesPresented(), 4) << "frames go on while the picture is gone";

    // The browser gives the same context back, empty: it counts as a new one.
    platform->contextReplaced();
    EXPECT_FALSE(platform->graphics().lost);
    EXPECT_EQ(platform->graphics().generation, 1u);
    // The first frame after the return serves the request that waited through three lost frames.
    engine->step();
    ASSERT_TRUE(fs::exists(dir / "back.png"));
    PixelImage img = platform->readFrame();
    EXPECT_TRUE(greenAt(img, img.height - 1));
}
