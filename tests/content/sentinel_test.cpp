// Every scene drawn at every phone shape with the cameras' clear colour set to one no scene uses,
// then to another: a pixel of the game's area that changes between the two shows the clear colour
// (whole or through something see-through), which is a band nobody meant to draw. Time stands
// still between the two pictures, so nothing else changes.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "assembly/game.h"
#include "tests/content/phone_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/safe_area.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_context.h"

// Named, so that the unity build keeps it apart from the other screen tests.
namespace sentinel {
namespace {

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
// Phones from 3:5 to 9:22; 432x720 and 600x1000 are what 1280x720 and 1000x1000 windows show
// between their bars.
const Shape kShapes[] = {{480, 800}, {720, 1280}, {720, 1560}, {1080, 2400}, {1440, 3200}, {432, 720}, {600, 1000}};
const char* const kScenes[] = {"MainScene",     "SqueezeBall", "ChopSponge", "KnockNails",
                               "ChristmasTree", "SmashGlass",  "MatchThree"};

const eng::Color kSentinels[] = {{1, 0, 1, 1}, {0, 1, 0, 1}};

class Sentinel : public ::testing::TestWithParam<std::tuple<const char*, Shape>> {
protected:
    void SetUp() override {
        eng::Log::setConsole(false);
        auto [scene, shape] = GetParam();
        std::string why;
        context_ = eng::gl::OffscreenContext::create(shape.width, shape.height, why);
        if (!context_) GTEST_SKIP() << "no offscreen GL ES 3.0 context here: " << why;
        const eng::Vec2 size(static_cast<float>(shape.width), static_cast<float>(shape.height));
        auto platform = std::make_unique<eng::NullPlatform>(1.0f / 60.0f, size);
        platform_ = platform.get();
        game_ = content_tests::phoneGame(size, std::move(platform));
        engine_ = &game_->engine();
        engine_->loadSceneNow(scene);
        // Past the opening covers and fades, without drawing; then drawn with time standing still.
        engine_->runFrames(90);
        renderer_ = &engine_->addSystem<eng::GlRenderer>();
        platform_->setFrameTime(0);
    }
    void TearDown() override {
        game_.reset();
        context_.reset();
        eng::Log::setConsole(true);
    }

    std::vector<uint8_t> drawWithClearColour(const eng::Color& c) {
        for (auto& camera : eng::Camera::allCameras()) camera->backgroundColor = c;
        engine_->step();
        context_->finish();
        return context_->readPixels();
    }

    std::unique_ptr<eng::gl::OffscreenContext> context_;
    std::unique_ptr<assembly::Game> game_;
    eng::Engine* engine_ = nullptr;
    eng::NullPlatform* platform_ = nullptr;
    eng::GlRenderer* renderer_ = nullptr;
};

TEST_P(Sentinel, NoPixelOfTheGameShowsTheClearColour) {
    auto [scene, shape] = GetParam();
    const auto first = drawWithClearColour(kSentinels[0]);
    ASSERT_TRUE(renderer_->ready()) << renderer_->error();
    const auto second = drawWithClearColour(kSentinels[1]);

    const eng::SafeArea area = eng::safeArea(*engine_);
    const int x0 = static_cast<int>(area.origin.x), y0 = static_cast<int>(area.origin.y);
    const int x1 = static_cast<int>(area.origin.x + area.size.x), y1 = static_cast<int>(area.origin.y + area.size.y);
    // Rows counted from the top, as in a screenshot.
    int shown = 0, top = -1, bottom = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * shape.width + x) * 4;
            int change = 0;
            for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(first[i + c] - second[i + c]));
            // A few steps of rounding or of the faintest edge blending.
            if (change <= 6) continue;
            ++shown;
            const int row = shape.height - 1 - y;
            if (top < 0 || row < top) top = row;
            if (row > bottom) bottom = row;
        }
    EXPECT_EQ(shown, 0) << "the clear colour shows in rows " << top << " to " << bottom << " (from the top)";
}

std::string caseName(const ::testing::TestParamInfo<Sentinel::ParamType>& info) {
    auto [scene, shape] = info.param;
    return std::string(scene) + "_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

INSTANTIATE_TEST_SUITE_P(Phones, Sentinel,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kShapes)), caseName);

}  // namespace
}  // namespace sentinel
