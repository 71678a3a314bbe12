// Every scene drawn on the largest and the smallest phone with its pictures' 2x copies and again
// with the 1x pictures only, time standing still: the UI lays out the same either way, the large
// phone shows the 2x copies and gains detail from them, the small one keeps the 1x pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/sprite_density.h"
#include "engine/ui/ui_system.h"
#include "tests/content/drawn_scene.h"

// Named, so that the unity build keeps it apart from the other screen tests.
namespace picture_density {
namespace {

using content_tests::Shape;
using content_tests::kScenes;
const Shape kShapes[] = {{480, 800}, {1440, 3200}};

struct Placed {
    std::string sprite;
    eng::Rect rect;
    eng::Vec2 unitSize;
    eng::Vec4 unitBorder;
};

class PictureDensity : public content_tests::DrawnScene {
protected:
    std::vector<Placed> placed() const {
        std::vector<Placed> out;
        for (const auto& c : engine_->system<eng::UiSystem>()->drawList()) {
            if (!c.sprite) continue;
            out.push_back({c.sprite->name, c.rect, c.sprite->unitSize(), c.sprite->border / c.sprite->pixelsPerUnit});
        }
        return out;
    }
    // The screen rects of the pictures shown at `density`.
    std::vector<eng::Rect> shownAt(float density) const {
        std::vector<eng::Rect> out;
        for (const auto& c : engine_->system<eng::UiSystem>()->drawList())
            if (c.sprite && !c.sprite->files.empty() && c.sprite->pixelsPerUnit == density) out.push_back(c.rect);
        return out;
    }
    // Every drawn sprite back to its 1x picture, with no other to choose from.
    void only1x() {
        for (const auto& c : engine_->system<eng::UiSystem>()->drawList()) {
            if (!c.sprite || c.sprite->files.empty()) continue;
            eng::useSpriteDensity(*c.sprite, 1);
            for (auto it = c.sprite->files.begin(); it != c.sprite->files.end();)
                it = it->first == 1 ? std::next(it) : c.sprite->files.erase(it);
        }
    }
};

// Detail: the mean squared step between neighbouring pixels, over the pixels inside `rects`
// (bottom row first, as the pixels are).
double detail(const std::vector<uint8_t>& px, int w, int h, const std::vector<eng::Rect>& rects) {
    std::vector<uint8_t> inside(static_cast<size_t>(w) * h, 0);
    for (const eng::Rect& r : rects)
        for (int y = std::max(1, static_cast<int>(r.y)); y < std::min(h, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(1, static_cast<int>(r.x)); x < std::min(w, static_cast<int>(r.x + r.width)); ++x)
                inside[static_cast<size_t>(y) * w + x] = 1;
    double sum = 0;
    size_t n = 0;
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; ++x) {
            if (!inside[static_cast<size_t>(y) * w + x]) continue;
            ++n;
            for (int k = 0; k < 3; ++k) {
                const size_t p = (static_cast<size_t>(y) * w + x) * 4 + k;
                const double a = px[p], left = px[p - 4], below = px[p - static_cast<size_t>(w) * 4];
                sum += (a - left) * (a - left) + (a - below) * (a - below);
            }
        }
    return n ? sum / static_cast<double>(n) : 0;
}

TEST_P(PictureDensity, TheLayoutStaysAndTheLargePhoneGainsDetail) {
    auto [scene, shape] = GetParam();
    const bool large = shape.width >= 1440;
    const auto dense = drawFrame();
    ASSERT_TRUE(renderer_->ready()) << renderer_->error();
    const auto before = placed();
    ASSERT_FALSE(before.empty());
    const auto at2x = shownAt(2);
    only1x();
    const auto plain = drawFrame();
    const auto after = placed();

    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].sprite);
        EXPECT_EQ(after[i].sprite, before[i].sprite);
        const eng::Rect& a = after[i].rect;
        const eng::Rect& b = before[i].rect;
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height)
            << "moved from " << b.x << ", " << b.y << " (" << b.width << " x " << b.height << ") to " << a.x << ", "
            << a.y << " (" << a.width << " x " << a.height << ")";
        EXPECT_EQ(after[i].unitSize, before[i].unitSize);
        EXPECT_EQ(after[i].unitBorder, before[i].unitBorder);
    }
    // Where the 2x copies are drawn, and for the small phone the whole screen.
    const auto where = large ? at2x : std::vector<eng::Rect>{{0, 0, static_cast<float>(shape.width),
                                                              static_cast<float>(shape.height)}};
    const double d2 = detail(dense, shape.width, shape.height, where);
    const double d1 = detail(plain, shape.width, shape.height, where);
    std::printf("%s %dx%d: %zu of %zu pictures at 2x, detail there %.1f with them, %.1f at 1x (%.2fx)\n", scene,
                shape.width, shape.height, at2x.size(), before.size(), d2, d1, d1 > 0 ? d2 / d1 : 0.0);
    if (large) {
        EXPECT_FALSE(at2x.empty());
        // From 1.09x (the glass scene: soft background and pane over the whole screen) to 2x.
        EXPECT_GT(d2, d1 * 1.05) << "the 2x copies add no detail";
    } else {
        EXPECT_TRUE(at2x.empty()) << "the small phone draws its pictures below 1.4x";
        EXPECT_EQ(d2, d1);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, PictureDensity,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kShapes)),
                         content_tests::drawnSceneName);

}  // namespace
}  // namespace picture_density
