// The platform's random numbers; seeded, so headless runs repeat.
#pragma once

#include <cstdint>
#include <cmath>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // Integer in [min, max): the upper bound is excluded. Returns min when max <= min.
    int range(int min, int max);
    // Float in [min, max].
    float range(float min, float max);
    // Float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 gen_;
};

}  // namespace eng
