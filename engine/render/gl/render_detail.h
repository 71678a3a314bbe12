// What each quality level changes in the GL renderer's output.
#pragma once

#include "engine/render/quality.h"

namespace eng {

// Derived each frame from the current level, so a change of level takes effect at once.
//   level            0 Very Low  1 Low   2 Medium  3 High  4 Very High  5 Ultra  6 Max
//   specular         off         off     on        on      on           on       on
//   rim light        0           0       0         0.20    0.30         0.30     0.35
//   outline          hull        hull    clean     clean   clean        clean+   clean+
//   shadow blobs     as the level's `shadows` flag (off 0..2, on 3..6 by default)
//   texture mip base the level's `textureMipLimit` (material textures only; UI stays sharp)
//   samples          the level's `antiAliasing` (2, 4 or 8 per pixel; 0 none, as on 0..2)
//   particles        soft edge 0.45 below level 2, 0.6 from 2; `softParticles` adds a fade
//                    near the camera so particles do not pop against the near plane
//
// "hull" draws the grown back faces behind the object (cheap, may show inside creases);
// "clean" masks the object with the stencil so only the ring outside its silhouette shows;
// "clean+" adds a faint second ring at twice the width, a soft glow.
struct RenderDetail {
    bool specular = true;
    float rim = 0.0f;
    bool stencilOutline = true;
    bool outlineGlow = false;
    bool shadowBlobs = false;
    // Multisampled drawing, samples per pixel (0: none).
    int samples = 0;
    int textureMipBase = 0;
    float particleSoftness = 0.6f;
    bool particleNearFade = false;
};

RenderDetail renderDetailFor(int level, const QualityLevel& settings);
inline RenderDetail currentRenderDetail() {
    return renderDetailFor(QualitySettings::getQualityLevel(), QualitySettings::current());
}

}  // namespace eng
