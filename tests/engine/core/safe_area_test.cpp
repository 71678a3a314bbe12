// The safe area: the screen less its insets, each pair kept to half the span, on whole pixels.
#include "engine/core/safe_area.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(SafeArea, IsTheScreenLessItsInsetsRoundedOutToWholePixels) {
    struct Case {
        const char* name;
        Vec2 screen;
        ScreenInsets insets;
        SafeArea want;
    } cases[] = {
        {"no insets", {720, 1280}, {}, {{0, 0}, {720, 1280}}},
        {"a banner of whole pixels", {720, 1280}, {0, 100, 0, 0}, {{0, 100}, {720, 1180}}},
        // 50 units of a 360-unit-wide screen at 600 px: 83.3 px, which covers 84 rows.
        {"a banner of 83.3 px", {600, 1000}, {0, 50 * 600 / 360.0f, 0, 0}, {{0, 84}, {600, 916}}},
        {"fractions on every side", {480, 800}, {0.5f, 66.67f, 1.2f, 24.01f}, {{1, 67}, {477, 708}}},
        {"insets past half the span shrink together", {400, 800}, {0, 300, 0, 300}, {{0, 200}, {400, 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SafeArea got = safeAreaOf(c.screen, c.insets);
        EXPECT_EQ(got.origin, c.want.origin);
        EXPECT_EQ(got.size, c.want.size);
    }
}
