#include "engine/core/safe_area.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace eng {

ScreenInsets ScreenInsetsService::total() const {
    ScreenInsets t = system_;
    t.bottom += banner_;
    t.top += notice_;
    return t;
}

namespace {
// Each pair of opposite insets keeps at least half the span between them.
void clampPair(float& a, float& b, float span) {
    // Negative insets become zero first, so one cannot offset the other in the sum.
    a = std::max(a, 0.0f);
    b = std::max(b, 0.0f);
    float room = span * 0.5f;
    // Both shrink by one factor, which keeps their ratio: 60 and 40 on a span of 100 have room for
    // 50, so they become 30 and 20.
    if (a + b > room && a + b > 0) {
        float k = room / (a + b);
        a *= k;
        b *= k;
    }
}
}  // namespace

SafeArea safeAreaOf(Vec2 screen, const ScreenInsets& insets) {
    ScreenInsets i = insets;
    clampPair(i.left, i.right, screen.x);
    clampPair(i.bottom, i.top, screen.y);
    // Whole pixels, rounded towards the insets: an edge inside a pixel would show that pixel half
    // covered by a multisampled picture, and a banner covers whole pixels anyway.
    for (float* v : {&i.left, &i.bottom, &i.right, &i.top}) *v = std::ceil(*v - 1e-3f);
    return {{i.left, i.bottom}, {std::max(screen.x - i.left - i.right, 0.0f), std::max(screen.y - i.bottom - i.top, 0.0f)}};
}

ScreenInsetsService& screenInsets(Engine& engine) { return engine.service<ScreenInsetsService>(); }

SafeArea safeArea(Engine& engine) { return safeAreaOf(engine.screenSize(), screenInsets(engine).total()); }

}  // namespace eng
