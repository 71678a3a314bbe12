// The window platform on SDL's offscreen driver (no display needed): pointer mapping, the
// pointer filter, quitting, pausing, and screenshots of the cleared frame.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 180, kH = 320;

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
    bool open(std::string& error, int width = kW, int height = kH) {
        engine.reset();
        platform = nullptr;
        SdlWindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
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
    // The frame's pointer events as "D x,y" / "M x,y" / "U x,y".
    std::vector<std::string> stepEvents() {
        engine->step();
        std::vector<std::string> out;
        for (auto& e : engine->input().events()) {
            const char* t = e.type == PointerEvent::Type::Down ? "D" : e.type == PointerEvent::Type::Move ? "M" : "U";
            out.push_back(std::string(t) + " " + std::to_string(int(e.position.x)) + "," +
                          std::to_string(int(e.position.y)));
        }
        return out;
    }

    fs::path dir;
    SdlPlatform* platform = nullptr;
    std::unique_ptr<Engine> engine;
};

using Events = std::vector<std::string>;

}  // namespace

TEST(PortraitFit, TheGameKeepsAPortraitShapeBetween3To5And9To22Centred) {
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
    ASSERT_TRUE(open(error, 400, 200)) << error;
    // 120x200 in the middle of the window, from x 140.
    EXPECT_EQ(engine->screenSize(), Vec2(120, 200));
    EXPECT_EQ(platform->screenOrigin(), Vec2(140, 0));
    EXPECT_NE(platform->gameFramebuffer(), 0u);

    mouseButton(true, 150, 50);
    mouseMove(300, 60);  // a drag may leave the game: it goes on
    mouseButton(false, 300, 60);
    EXPECT_EQ(stepEvents(), (Events{"D 10,150", "M 160,140", "U 160,140"}));

    mouseButton(true, 20, 50);  // on the left bar
    mouseButton(false, 150, 50);
    finger(SDL_FINGERDOWN, 3, 0.95f, 0.5f);  // on the right bar
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    EXPECT_EQ(stepEvents(), Events{});

    engine->step();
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
    EXPECT_EQ(platform->hoverPosition(), Vec2(14, 290));

    // Not ours: the right button, mouse events made from touches, a second finger.
    mouseButton(true, 5, 5, SDL_BUTTON_RIGHT);
    mouseButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    mouseButton(true, 5, 5);  // the mouse waits while a finger presses
    finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    finger(SDL_FINGERUP, 7, 1.0f, 1.0f);
    EXPECT_EQ(stepEvents(), (Events{"D 90,240", "M 90,160", "U 180,0"}));
    engine->step();
    EXPECT_FALSE(engine->input().pointerHeld());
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
        engine->step();
        EXPECT_FALSE(engine->input().backPressed());
    }
}

TEST_F(SdlPlatformTest, TheFilterTakesWholePressesIncludingScriptedOnes) {
    std::vector<std::string> filtered;
    platform->setPointerFilter([&](const PointerEvent& e) {
        filtered.push_back(std::to_string(int(e.type)));
        return e.position.x < 50;
    });
    mouseButton(true, 10, 10);
    mouseMove(100, 10);
    mouseButton(false, 100, 10);
    EXPECT_TRUE(stepEvents().empty());
    EXPECT_EQ(filtered.size(), 3u);

    // Declined at the press: the game keeps the whole press, wherever it goes.
    filtered.clear();
    mouseButton(true, 100, 10);
    mouseMove(10, 10);
    mouseButton(false, 10, 10);
    EXPECT_EQ(stepEvents(), (Events{"D 100,310", "M 10,310", "U 10,310"}));
    EXPECT_EQ(filtered.size(), 1u);

    int frames = 0;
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
        EXPECT_EQ(platform->framesPresented(), 2);
        EXPECT_TRUE(fs::exists(dir / "last.png"));
    }
}

TEST_F(SdlPlatformTest, GoingAwaySavesThePreferencesAndPausesTheAudio) {
    auto& audio = AudioSystem::install(*engine, std::make_unique<CountingAudio>(*engine));
    auto& counting = static_cast<CountingAudio&>(audio.backend());
    std::vector<bool> told;
    platform->setPauseHandler([&](bool p) { told.push_back(p); });
    struct Case {
        Uint32 away, back;
        bool window;
    } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true},
                 {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, false}};
    int n = 0;
    for (auto& c : cases) {
        ++n;
        engine->prefs().setInt("visits", n);
        if (c.window) {
            windowEvent(static_cast<Uint8>(c.away));
            windowEvent(static_cast<Uint8>(c.back));
        } else {
            plain(c.away);
            plain(c.back);
        }
        engine->step();
        EXPECT_FALSE(engine->prefs().dirty());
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
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load((dir / "shots" / "a.png").c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(px);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    for (int i : {0, (kH / 2) * kW + kW / 2, kW * kH - 1}) {
        EXPECT_EQ(px[i * 4 + 0], 255);
        EXPECT_NEAR(px[i * 4 + 1], 128, 1);
        EXPECT_EQ(px[i * 4 + 2], 0);
    }
    stbi_image_free(px);
    EXPECT_EQ(platform->framesPresented(), 1);
    EXPECT_GT(platform->secondsToFirstPresent(), 0);
}

TEST_F(SdlPlatformTest, ScreenshotsShowWhatTheRenderPhaseDrewTopRowFirst) {
    // A renderer stand-in paints the bottom ten rows green.
    struct Painter : System {
        void render(Engine&) override {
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
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load((dir / "b.png").c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(px);
    auto green = [&](int row) { return px[(row * w) * 4 + 1] == 255 && px[(row * w) * 4 + 2] == 0; };
    EXPECT_FALSE(green(0));
    EXPECT_FALSE(green(h - 11));
    EXPECT_TRUE(green(h - 10));
    EXPECT_TRUE(green(h - 1));
    stbi_image_free(px);
    // The next frame starts from the clear colour again, scissor or not.
    engine->step();
    PixelImage img = platform->readFrame();
    ASSERT_EQ(img.width, kW);
    EXPECT_EQ(img.rgba[2], 255);
}
