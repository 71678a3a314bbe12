// A nine-slice plate on the smallest and the largest phone: its borders are canvas units, so the
// crop of its corner at 1440x3200, shrunk by the canvas scales' ratio, matches the one at 480x800,
// with or without a denser copy of its picture. And a picture with a denser copy shows that
// copy's sharper edges where it is drawn large.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_assets.h"
#include "tests/engine/render/gl/gl_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace eng;
using namespace gltest;

// Named, so that the unity build keeps it apart from the other renderer tests.
namespace ui_plate {
namespace {

std::filesystem::path testDir(const char* what) {
    return std::filesystem::temp_directory_path() /
           ("toyshelf-" + std::string(what) + "-" + std::to_string(::getpid()));
}

// A 48 x 48 plate picture at `scale` (1: "plate.png", 2: "plate@2x.png", 96 x 96): a dark
// 12-unit frame with a 4-unit light line inside it, a light middle; its nine-slice border is the
// frame.
void writePlate(const std::filesystem::path& dir, int scale) {
    const int n = 48 * scale;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int edge = std::min({x, y, n - 1 - x, n - 1 - y}) / scale;
            const uint8_t v = edge < 4 ? 40 : edge < 8 ? 230 : edge < 12 ? 90 : 250;
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = v, p[1] = v, p[2] = static_cast<uint8_t>(v / 2 + 100), p[3] = 255;
        }
    std::filesystem::create_directories(dir);
    const std::string name = scale == 1 ? "plate.png" : "plate@" + std::to_string(scale) + "x.png";
    stbi_write_png((dir / name).c_str(), n, n, 4, px.data(), n * 4);
}

// A 48 x 48 picture at `scale`: a dark disc of radius 18 units on light, its edge smoothed over
// one pixel of the picture, as the media generator draws shapes.
constexpr float kDiscRadius = 18;
void writeDisc(const std::filesystem::path& dir, int scale) {
    const int n = 48 * scale;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) - kDiscRadius * scale;
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            const auto v = static_cast<uint8_t>(std::lround(240 - 200 * cover));
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = v, p[1] = v, p[2] = v, p[3] = 255;
        }
    std::filesystem::create_directories(dir);
    const std::string name = scale == 1 ? "disc.png" : "disc@" + std::to_string(scale) + "x.png";
    stbi_write_png((dir / name).c_str(), n, n, 4, px.data(), n * 4);
}

struct Drawn {
    int width = 0, height = 0;
    float scale = 1;  // screen pixels per canvas unit
    Rect plate;
    std::vector<uint8_t> pixels;
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

// The plate, 300 x 210 canvas units (whole pixels at both scales) in the middle of a 720 x 1280
// layout matched by width; `sliced` false draws the picture plainly at `units` instead.
Drawn drawPlate(int width, int height, const std::shared_ptr<Sprite>& sprite, std::string& why, bool sliced = true,
                Vec2 units = {300, 210}) {
    Drawn d;
    auto context = gl::OffscreenContext::create(width, height, why);
    if (!context) return d;
    {
        const Vec2 size(static_cast<float>(width), static_cast<float>(height));
        Engine engine(EngineConfig{}, std::make_unique<NullPlatform>(1.0f / 60.0f, size));
        UiSystem& ui = installUi(engine);
        auto& renderer = engine.addSystem<GlRenderer>();
        Ref<Canvas> canvas;
        engine.registerScene("S", [&] {
            makeCamera(Color::rgb255(200, 60, 60));
            canvas = Canvas::create();
            auto o = SceneObject::create("Plate", canvas->objectRef());
            auto& rt = RectTransform::require(*o);
            rt.setSizeDelta(units);
            auto img = o->addComponent<Image>();
            img->setSprite(sprite);
            img->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
        });
        engine.loadSceneNow("S");
        engine.step();
        context->finish();
        if (!renderer.ready()) why = renderer.error();
        d.width = width, d.height = height;
        d.scale = canvas->scaleFactor();
        d.plate = ui.drawList().at(0).rect;
        d.pixels = context->readPixels();
    }
    return d;
}

// With a 2x copy the large phone draws that one (its borders twice the pixels), the small one the 1x.
class UiPlate : public ::testing::TestWithParam<bool> {};

TEST_P(UiPlate, CropsAlikeScaledAtTheSmallestAndTheLargestPhone) {
    const bool denser = GetParam();
    const auto dir = testDir("plate");
    writePlate(dir, 1);
    if (denser) writePlate(dir, 2);
    auto sprite = loadSpriteFile(dir, "plate");
    ASSERT_TRUE(sprite);
    sprite->border = Vec4(12);
    std::string why;
    const Drawn small = drawPlate(480, 800, sprite, why);
    if (small.pixels.empty()) GTEST_SKIP() << "no offscreen GL ES 3.0 context here: " << why;
    const Drawn large = drawPlate(1440, 3200, sprite, why);
    ASSERT_FALSE(large.pixels.empty()) << why;
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(why.empty()) << why;
    const int ratio = static_cast<int>(std::lround(large.scale / small.scale));
    ASSERT_EQ(ratio, 3);
    EXPECT_EQ(sprite->pixelsPerUnit, denser ? 2.0f : 1.0f);
    EXPECT_EQ(sprite->border, Vec4(12 * sprite->pixelsPerUnit));
    EXPECT_EQ(sprite->unitSize(), Vec2(48));

    // The plate's top left corner, 40 units square, from the small phone's pixels; the large
    // phone's block of ratio x ratio pixels averaged in place of each.
    const int side = static_cast<int>(40 * small.scale);
    const int sx = static_cast<int>(std::lround(small.plate.x));
    const int sy = static_cast<int>(std::lround(small.plate.y + small.plate.height)) - side;
    const int lx = static_cast<int>(std::lround(large.plate.x));
    const int ly = static_cast<int>(std::lround(large.plate.y + large.plate.height)) - side * ratio;
    double total = 0;
    int worst = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int sum[3] = {0, 0, 0};
            for (int j = 0; j < ratio; ++j)
                for (int i = 0; i < ratio; ++i) {
                    const Rgb p = large.at(lx + x * ratio + i, ly + y * ratio + j);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
                }
            const Rgb s = small.at(sx + x, sy + y);
            const int n = ratio * ratio;
            const int diff = std::abs(s.r - sum[0] / n) + std::abs(s.g - sum[1] / n) + std::abs(s.b - sum[2] / n);
            total += diff;
            worst = std::max(worst, diff);
        }
    const double mean = total / (side * side);
    // Edges between the frame's bands fall on other pixel fractions at the two sizes, and the 2x
    // copy's crisp edges differ more from the small phone's shrunk 1x picture (about 6 at 1x,
    // 12 with the copy); borders off by their scale differ by over 100.
    EXPECT_LT(mean, 16.0) << "mean " << mean << ", worst pixel differs by " << worst;
}

INSTANTIATE_TEST_SUITE_P(Pictures, UiPlate, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithA2xCopy" : "At1xOnly"; });

// How many pixels the disc's left and right edges take, on average over the rows through its
// middle half: those between 10% and 90% of the way from the light outside to the dark inside.
double edgeWidth(const Drawn& d) {
    const Rect& r = d.plate;
    const int cy = static_cast<int>(std::lround(r.y + r.height / 2));
    const int reach = static_cast<int>(kDiscRadius / 48 * r.height / 2);
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.width));
    const int light = d.at(x0 + 1, cy).r, dark = d.at((x0 + x1) / 2, cy).r;
    int ramp = 0, rows = 0;
    for (int y = cy - reach; y <= cy + reach; ++y, ++rows)
        for (int x = x0; x < x1; ++x) {
            const double t = static_cast<double>(light - d.at(x, y).r) / (light - dark);
            ramp += t > 0.1 && t < 0.9 ? 1 : 0;
        }
    return ramp / (2.0 * rows);
}

TEST(UiPicture, ADenserCopyKeepsEdgesSharpOnTheLargestPhone) {
    // The disc drawn 48 units wide: 96 pixels at 1440x3200, where the 1x picture is stretched 2x.
    std::string why;
    double width[2] = {0, 0};
    for (int denser = 0; denser < 2; ++denser) {
        const auto dir = testDir("disc");
        writeDisc(dir, 1);
        if (denser) writeDisc(dir, 2);
        auto sprite = loadSpriteFile(dir, "disc");
        ASSERT_TRUE(sprite);
        const Drawn large = drawPlate(1440, 3200, sprite, why, false, {48, 48});
        std::filesystem::remove_all(dir);
        if (large.pixels.empty()) GTEST_SKIP() << "no offscreen GL ES 3.0 context here: " << why;
        ASSERT_TRUE(why.empty()) << why;
        ASSERT_EQ(large.plate.width, 96);
        EXPECT_EQ(sprite->unitSize(), Vec2(48)) << "the picture's size in canvas units moved";
        width[denser] = edgeWidth(large);
    }
    std::printf("disc edge at 1440x3200: %.2f px from the 1x picture, %.2f px from the 2x copy\n", width[0], width[1]);
    // A one-pixel edge of the picture stretched 2x spans about three pixels (2.8 here); the 2x
    // copy's, under one (0.7).
    EXPECT_GT(width[0], 1.5) << "1x edge " << width[0] << " px";
    EXPECT_LT(width[1], 1.2) << "2x edge " << width[1] << " px, 1x " << width[0] << " px";
}

}  // namespace
}  // namespace ui_plate
