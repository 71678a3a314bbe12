// Every scene drawn at every phone shape with the cameras' clear colour set to one no scene uses,
// then to another: a pixel of the game's area that changes between the two shows the clear colour
// (whole or through something see-through), which is a band nobody meant to draw. Time stands
// still between the two pictures, so nothing else changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/safe_area.h"
#include "engine/render/camera.h"
#include "tests/content/drawn_scene.h"

// Named, so that the unity build keeps it apart from the other screen tests.
namespace sentinel {
namespace {

using content_tests::Shape;
using content_tests::kScenes;
// Phones from 3:5 to 9:22; 432x720 and 600x1000 are what 1280x720 and 1000x1000 windows show
// between their bars.
const Shape kShapes[] = {{480, 800}, {720, 1280}, {720, 1560}, {1080, 2400}, {1440, 3200}, {432, 720}, {600, 1000}};

const eng::Color kSentinels[] = {{1, 0, 1, 1}, {0, 1, 0, 1}};

class Sentinel : public content_tests::DrawnScene {
protected:
    std::vector<uint8_t> drawWithClearColour(const eng::Color& c) {
        for (auto& camera : eng::Camera::allCameras()) camera->backgroundColor = c;
        return drawFrame();
    }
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

INSTANTIATE_TEST_SUITE_P(Phones, Sentinel,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kShapes)),
                         content_tests::drawnSceneName);

}  // namespace
}  // namespace sentinel
