// The window's drawing density on SDL's offscreen driver: a dense phone screen played in a plain
// window (a forced screen density), capped by the quality level, stepped down after slow frames
// fed by the test, with taps and screenshots in the smaller picture the game draws.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/quality.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A 390x844 phone at density 3.
constexpr int kPhoneW = 1170, kPhoneH = 2532;
constexpr float kPhoneDensity = 3;

// Paints one rectangle of the game's screen red (game pixels, bottom-left origin) over the blue
// clear colour, as a button would be drawn.
struct Marker : System {
    Marker(int x, int y, int w, int h) : x(x), y(y), w(w), h(h) {}
    int x, y, w, h;
    void render(Engine& engine) override {
        const GraphicsState g = engine.platform().graphics();
        if (g.lost) return;
        engine.platform().beginDrawing(engine);
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

bool redAt(const PixelImage& img, int x, int rowFromTop) {
    const uint8_t* p = img.rgba.data() + (static_cast<size_t>(rowFromTop) * img.width + x) * 4;
    return p[0] > 200 && p[1] < 50 && p[2] < 50;
}

class WindowDensityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir = fs::temp_directory_path() / ("toyshelf-density-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Log::setConsole(false);
    }
    void TearDown() override {
        engine.reset();
        Log::setConsole(true);
        fs::remove_all(dir);
    }
    // False (and the test skips) where no offscreen window can be made.
    bool open(int width, int height, float density) {
        engine.reset();
        SdlWindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.waitWhenIdle = false;
        options.screenDensity = density;
        // The density follows only the frame times the test feeds.
        options.fixedFrameDelta = 1.0f / 60.0f;
        std::string error;
        auto p = SdlPlatform::create(options, error);
        if (!p) {
            skipReason = error;
            return false;
        }
        platform = p.get();
        EngineConfig config;
        config.dataDir = dir;
        engine = std::make_unique<Engine>(config, std::move(p));
        platform->setClearColor({0, 0, 1, 1});
        return true;
    }
    void setLevel(int level) {
        Engine::WorkScope scope(*engine);
        QualitySettings::setQualityLevel(level);
    }
    void feed(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) platform->frameDrawnIn(seconds);
    }

    fs::path dir;
    std::string skipReason;
    SdlPlatform* platform = nullptr;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(WindowDensityTest, TheGamesScreenFollowsTheQualityLevelsCap) {
    if (!open(kPhoneW, kPhoneH, kPhoneDensity)) GTEST_SKIP() << skipReason;
    struct Case {
        int level;
        Vec2 screen;
    } cases[] = {
        {0, {390, 844}}, {2, {390, 844}},    // 1x
        {3, {585, 1266}}, {4, {585, 1266}},  // 1.5x
        {5, {780, 1688}}, {6, {780, 1688}},  // 2x
        {0, {390, 844}},                     // and down again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        setLevel(c.level);
        engine->step();
        EXPECT_EQ(engine->screenSize(), c.screen);
        EXPECT_EQ(platform->screenArea(), Vec2(kPhoneW, kPhoneH));
        EXPECT_NE(platform->gameFramebuffer(), 0u);
        EXPECT_EQ(platform->readFrame().width, static_cast<int>(c.screen.x));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowDensityTest, AScreenAtOrBelowTheCapIsDrawnIntoTheWindowAsItIs) {
    struct Case {
        float density;
        int level;
    } cases[] = {{1, 0}, {1.5f, 4}, {2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.density << "x at level " << c.level);
        if (!open(540, 960, c.density)) GTEST_SKIP() << skipReason;
        setLevel(c.level);
        engine->step();
        EXPECT_EQ(engine->screenSize(), Vec2(540, 960));
        EXPECT_EQ(platform->gameFramebuffer(), 0u);
    }
}

TEST_F(WindowDensityTest, ATapLandsOnTheButtonDrawnUnderItBetweenBars) {
    // Wider than 3:5: the game is 1519 pixels wide in the middle, from x 140, drawn at 1x.
    if (!open(1800, kPhoneH, kPhoneDensity)) GTEST_SKIP() << skipReason;
    setLevel(0);
    engine->step();
    ASSERT_EQ(engine->screenSize(), Vec2(506, 844));
    ASSERT_EQ(platform->screenOrigin(), Vec2(140, 0));
    const auto& button = engine->addSystem<Marker>(100, 300, 60, 40);
    engine->step();

    // Where the window shows the button, found in its own pixels.
    PixelImage shown = readBackBuffer(1800, kPhoneH, 0);
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < kPhoneH; y += 3)
        for (int x = 0; x < 1800; x += 3)
            if (redAt(shown, x, y)) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
                if (top < 0) top = y;
                bottom = y;
            }
    ASSERT_GE(left, 0) << "the button is shown in the window";
    EXPECT_NEAR(right - left, 180, 6);
    EXPECT_NEAR(bottom - top, 120, 6);

    // Its corners and middle, by mouse and by finger, land inside it in game pixels.
    const int xs[] = {left + 2, (left + right) / 2, right - 2}, ys[] = {top + 2, (top + bottom) / 2, bottom - 2};
    for (int x : xs)
        for (int y : ys) {
            SCOPED_TRACE(testing::Message() << "window " << x << "," << y);
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.windowID = SDL_GetWindowID(platform->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            e.type = SDL_MOUSEBUTTONUP;
            e.button.state = SDL_RELEASED;
            SDL_PushEvent(&e);
            SDL_Event f{};
            f.type = SDL_FINGERDOWN;
            f.tfinger.fingerId = 5;
            f.tfinger.x = static_cast<float>(x) / 1800.0f;
            f.tfinger.y = static_cast<float>(y) / static_cast<float>(kPhoneH);
            SDL_PushEvent(&f);
            f.type = SDL_FINGERUP;
            SDL_PushEvent(&f);
            engine->step();
            ASSERT_EQ(engine->input().events().size(), 4u);
            for (const auto& p : engine->input().events()) {
                EXPECT_GE(p.position.x, button.x);
                EXPECT_LE(p.position.x, button.x + button.w);
                EXPECT_GE(p.position.y, button.y);
                EXPECT_LE(p.position.y, button.y + button.h);
            }
        }
}

TEST_F(WindowDensityTest, SlowFramesStepTheDensityDownByHalvesNeverBelow1x) {
    if (!open(kPhoneW, kPhoneH, kPhoneDensity)) GTEST_SKIP() << skipReason;
    setLevel(6);
    engine->step();
    ASSERT_EQ(engine->screenSize(), Vec2(780, 1688));

    // Two seconds at 60 frames a second, and slow runs broken by a still picture: no change.
    feed(1.0f / 60.0f, 120);
    feed(1.0f / 20.0f, 30);
    platform->frameDrawnIn(0);
    feed(1.0f / 20.0f, 30);
    engine->step();
    EXPECT_EQ(engine->screenSize(), Vec2(780, 1688));
    EXPECT_EQ(platform->density().stepDowns(), 0);

    struct Step {
        Vec2 screen;
        int stepDowns;
    } steps[] = {{{585, 1266}, 1}, {{390, 844}, 2}, {{390, 844}, 2}};
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "after " << s.stepDowns << " steps");
        // Two seconds at 20 frames a second.
        feed(1.0f / 20.0f, 40);
        engine->step();
        EXPECT_EQ(engine->screenSize(), s.screen);
        EXPECT_EQ(platform->density().stepDowns(), s.stepDowns);
    }
    // A higher level later does not undo what the frames showed.
    setLevel(6);
    engine->step();
    EXPECT_EQ(engine->screenSize(), Vec2(390, 844));
}

TEST_F(WindowDensityTest, TheScreenshotIsThePictureAsDrawnAtItsDensity) {
    if (!open(kPhoneW, kPhoneH, kPhoneDensity)) GTEST_SKIP() << skipReason;
    setLevel(4);
    engine->addSystem<Marker>(0, 0, 100, 50);
    engine->step();
    ASSERT_EQ(engine->screenSize(), Vec2(585, 1266));
    feed(1.0f / 20.0f, 40);  // down to 1x: the next picture is the smaller one
    platform->requestScreenshot(dir / "shot.png");
    engine->step();
    std::optional<PixelImage> shot = readPng(dir / "shot.png");
    ASSERT_TRUE(shot);
    const PixelImage& img = *shot;
    const int w = img.width, h = img.height;
    EXPECT_EQ(w, 390);
    EXPECT_EQ(h, 844);
    // The button at the bottom left, the clear colour elsewhere.
    EXPECT_TRUE(redAt(img, 1, h - 1));
    EXPECT_TRUE(redAt(img, 99, h - 50));
    EXPECT_FALSE(redAt(img, 101, h - 1));
    EXPECT_FALSE(redAt(img, 1, h - 51));
    EXPECT_EQ(img.rgba[2], 255) << "the top row has the clear colour";
}
