#include "engine/render/drawing_density.h"

#include <algorithm>
#include <cmath>

namespace eng {

void DrawingDensity::setLimits(float screenDensity, float levelCap) {
    const float before = value();
    screen_ = screenDensity > 0 ? screenDensity : 1;
    levelCap_ = std::max(1.0f, levelCap);
    // The new picture size costs a slow frame or two; the next window starts after it.
    if (value() != before) startWindow();
}

float DrawingDensity::value() const {
    float v = std::min(screen_, levelCap_);
    if (slowCap_ > 0) v = std::min(v, slowCap_);
    // A screen below 1x is drawn as it is; nothing else goes under 1x.
    return std::max(v, std::min(screen_, 1.0f));
}

void DrawingDensity::startWindow() {
    windowSeconds_ = 0;
    windowFrames_ = 0;
}

bool DrawingDensity::frame(float seconds) {
    if (!(seconds > 0) || seconds >= kPauseSeconds) {
        startWindow();
        return false;
    }
    windowSeconds_ += seconds;
    ++windowFrames_;
    // A millisecond short still counts: frame times add up with rounding.
    if (windowSeconds_ < kWindowSeconds - 0.001f) return false;
    const bool slow = static_cast<float>(windowFrames_) < kSlowFramesPerSecond * windowSeconds_;
    startWindow();
    const float now = value();
    if (!slow || now <= 1.0f) return false;
    // The next half step below what is drawn now (1.75 goes to 1.5, 2 to 1.5).
    slowCap_ = std::max(1.0f, std::ceil(now / kStep - 1e-3f) * kStep - kStep);
    ++stepDowns_;
    return true;
}

}  // namespace eng
