// Every scene drawn at several phone shapes with the renderer's shadow blobs and without: what
// the blobs darken must be a soft patch on something drawn, never a line one or two pixels thin
// (a blob over a floor that is not drawn is a level quad seen edge on, a dark seam). Time stands
// still between the two pictures, so nothing else changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/quality.h"
#include "tests/content/drawn_scene.h"

// Named, so that the unity build keeps it apart from the other screen tests.
namespace hairline {
namespace {

using content_tests::Shape;
using content_tests::kScenes;
const Shape kShapes[] = {{480, 800}, {720, 1280}, {1080, 2400}, {1440, 3200}};
// The level the scenes are drawn at; it draws blobs.
constexpr int kLevel = 4;
// A darkened stretch this long and at most this thick reads as a line.
constexpr int kLineLength = 12, kLineThickness = 2;

class Hairline : public content_tests::DrawnScene {
protected:
    std::vector<uint8_t> draw(bool shadows) {
        eng::QualitySettings::setQualityLevel(kLevel);
        eng::QualitySettings::level(kLevel).shadows = shadows;
        return drawFrame();
    }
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

INSTANTIATE_TEST_SUITE_P(Phones, Hairline,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kShapes)),
                         content_tests::drawnSceneName);

}  // namespace
}  // namespace hairline
