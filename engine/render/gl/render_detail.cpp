// Quality level to render details.
#include "engine/render/gl/render_detail.h"

#include <algorithm>

namespace eng {

// The level is clamped before anything reads it because it indexes `kRim`: -1 gives the rim of
// level 0. The remaining details come from `settings`, independent of the level number.
RenderDetail renderDetailFor(int level, const QualityLevel& settings) {
    level = std::clamp(level, 0, QualitySettings::kLevelCount - 1);
    static constexpr float kRim[QualitySettings::kLevelCount] = {0, 0, 0, 0.20f, 0.30f, 0.30f, 0.35f};
    RenderDetail d;
    d.specular = level >= 2;
    d.rim = kRim[level];
    d.stencilOutline = level >= 2;
    d.outlineGlow = level >= 5;
    d.shadowBlobs = settings.shadows;
    // A setting of 1 gives 0.
    d.samples = settings.antiAliasing >= 2 ? std::min(settings.antiAliasing, 8) : 0;
    d.textureMipBase = std::clamp(settings.textureMipLimit, 0, 2);
    d.particleSoftness = level >= 2 ? 0.6f : 0.45f;
    d.particleNearFade = settings.softParticles;
    return d;
}

}  // namespace eng
