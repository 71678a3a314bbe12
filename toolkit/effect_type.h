// Resource paths of the effect templates.
#pragma once

#include <string>

struct EffectType {
    // Hammer blow that misses a nail.
    static inline const std::string kSmoke = "Prefab/effect/smoke01";
    // Hammer blow that hits a nail.
    static inline const std::string kSpark = "Prefab/effect/spark01";
    // Three matching items merging.
    static inline const std::string kMagicNovaBlue = "Prefab/effect/MagicNovaBlue";
};
