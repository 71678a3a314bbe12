// Render quality presets 0..6: data the renderer reads (antialiasing, shadows, render scale...).
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace eng {

struct QualityLevel {
    std::string name;
    // MSAA samples: 0, 2, 4 or 8.
    int antiAliasing = 0;
    bool shadows = false;
    // Resolution factor of the 3D pass relative to the screen.
    float renderScale = 1.0f;
    // 0 full-size textures, 1 half, 2 quarter.
    int textureMipLimit = 0;
    bool softParticles = false;
    // Upper bound of live particles per system, as a fraction of its own maximum.
    float particleBudget = 1.0f;
    int vSyncCount = 1;
    // Most pixels drawn per point of the screen (per CSS pixel on the web).
    float maxDensity = 2.0f;
};

// The running engine's quality presets and level (each engine starts at kDefaultLevel).
class QualitySettings {
public:
    static constexpr int kLevelCount = 7;
    static constexpr int kDefaultLevel = 4;

    static int getQualityLevel();
    // Out-of-range levels are clamped into 0..6.
    static void setQualityLevel(int level);
    static const QualityLevel& current();
    // Clamped like setQualityLevel.
    static QualityLevel& level(int index);
    static std::vector<std::string> names();
    // Raised with the new level when it changes.
    static Event<int>& changed();
    // Restores the built-in presets and the default level.
    static void reset();
};

}  // namespace eng
