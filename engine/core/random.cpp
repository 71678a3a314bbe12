/*
 * Draws integers and floats from one generator, so for a given seed the order of calls decides the
 * results.
 */
#include "engine/core/random.h"

namespace eng {

int Random::range(int min, int max) {
    // An empty range returns without advancing the generator.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // The distribution excludes its upper bound; passing the next float above max, as for 1.0,
    // lets max itself come up.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(gen_);
}

}  // namespace eng
