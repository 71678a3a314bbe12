// Every scene drawn at several phone shapes with the renderer's shadow blobs and without: what
// the blobs darken must be a soft patch on something drawn, never a line one or two pixels thin
// (a blob over a floor that is not drawn is a level quad seen edge on, a dark seam). Time stands
// still between the two pictures, so nothing else changes.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "assembly/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/safe_area.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_context.h"
#include "engine/render/quality.h"
#include "tests/content/phone_game.h"

// Named, so that the unity build keeps it apart from the other screen tests.
namespace hairline {
namespace {

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
const Shape kShapes[] = {{480, 800}, {720, 1280}, {1080, 2400}, {1440, 3200}};
const char* const kScenes[] = {"MainScene",     "SqueezeBall", "ChopSponge", "KnockNails",
                               "ChristmasTree", "SmashGlass",  "MatchThree"};
// The level the scenes are drawn at; it draws blobs.
constexpr int kLevel = 4;
// A darkened stretch this long and at most this thick reads as a line.
constexpr int kLineLength = 12, kLineThickness = 2;

class Hairline : public ::testing::TestWithParam<std::tuple<const char*, Shape>> {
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
        engine_->runFrames(90);
        renderer_ = &engine_->addSystem<eng::GlRenderer>();
        platform_->setFrameTime(0);
    }
    void TearDown() override {
        game_.reset();
        context_.reset();
        eng::Log::setConsole(true);
    }

    std::vector<uint8_t> draw(bool shadows) {
        eng::QualitySettings::setQualityLevel(kLevel);
        eng::QualitySettings::level(kLevel).shadows = shadows;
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

TEST_P(Hairline, BlobsNeverDarkenAThinLine) {
    auto [scene, shape] = GetParam();
    const auto with = draw(true);
    ASSERT_TRUE(renderer_->ready()) << renderer_->error();
    const auto without = draw(false);

    const int w = shape.width, h = shape.height;
    std::vector<uint8_t> dark(static_cast<size_t>(w) * h, 0);
    for (size_t p = 0; p < dark.size(); ++p) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += without[p * 4 + c] - with[p * 4 + c];
        dark[p] = d > 9;
    }
    // How thick the darkened run through each pixel is, up and down its column.
    std::vector<int> thickness(dark.size(), 0);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h;) {
            if (!dark[static_cast<size_t>(y) * w + x]) {
                ++y;
                continue;
            }
            int end = y;
            while (end < h && dark[static_cast<size_t>(end) * w + x]) ++end;
            for (int k = y; k < end; ++k) thickness[static_cast<size_t>(k) * w + x] = end - y;
            y = end;
        }
    int lines = 0, firstRow = -1;
    for (int y = 0; y < h; ++y) {
        int run = 0;
        for (int x = 0; x <= w; ++x) {
            const int t = x < w ? thickness[static_cast<size_t>(y) * w + x] : 0;
            if (t > 0 && t <= kLineThickness) {
                ++run;
                continue;
            }
            if (run >= kLineLength) {
                ++lines;
                if (firstRow < 0) firstRow = h - 1 - y;
            }
            run = 0;
        }
    }
    EXPECT_EQ(lines, 0) << scene << ": blobs darken " << lines << " thin lines, the first in row " << firstRow
                        << " (from the top)";
}

std::string caseName(const ::testing::TestParamInfo<Hairline::ParamType>& info) {
    auto [scene, shape] = info.param;
    return std::string(scene) + "_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

INSTANTIATE_TEST_SUITE_P(Phones, Hairline,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kShapes)), caseName);

}  // namespace
}  // namespace hairline
