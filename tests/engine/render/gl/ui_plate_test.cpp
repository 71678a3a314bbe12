// A nine-slice plate on the smallest and the largest phone: its borders are canvas units, so the
// crop of its corner at 1440x3200, shrunk by the canvas scales' ratio, matches the one at 480x800.
#include <unistd.h>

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

// A 48 x 48 plate picture: a dark 12-pixel frame with a 4-pixel light line inside it, a light
// middle; its nine-slice border is the frame.
std::filesystem::path writePlate(const std::filesystem::path& dir) {
    constexpr int n = 48;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int edge = std::min({x, y, n - 1 - x, n - 1 - y});
            const uint8_t v = edge < 4 ? 40 : edge < 8 ? 230 : edge < 12 ? 90 : 250;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = v, p[1] = v, p[2] = static_cast<uint8_t>(v / 2 + 100), p[3] = 255;
        }
    std::filesystem::create_directories(dir);
    stbi_write_png((dir / "plate.png").c_str(), n, n, 4, px.data(), n * 4);
    return dir;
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

// The plate, 300 x 210 canvas units (whole pixels at both scales) in the middle of a 720 x 1280 layout matched by width.
Drawn drawPlate(int width, int height, const std::shared_ptr<Sprite>& sprite, std::string& why) {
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
            rt.setSizeDelta({300, 210});
            auto img = o->addComponent<Image>();
            img->setSprite(sprite);
            img->type = Image::Type::Sliced;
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

TEST(UiPlate, CropsAlikeScaledAtTheSmallestAndTheLargestPhone) {
    const auto dir = writePlate(std::filesystem::temp_directory_path() /
                                ("toyshelf-plate-" + std::to_string(::getpid())));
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
    // Edges between the frame's bands fall on other pixel fractions at the two sizes; the rest
    // matches.
    EXPECT_LT(mean, 12.0) << "mean " << mean << ", worst pixel differs by " << worst;
}

}  // namespace
}  // namespace ui_plate
