// The smash glass's scene data: the scene "SmashGlass" and its crack template.
#pragma once

#include "games/smash_glass/manifest.h"

namespace eng {
class Engine;
}

namespace smash_glass_content {

inline constexpr const char* kSceneName = smash_glass::manifest.sceneName;
// One crack: a fading UI image with a few splinters.
inline constexpr const char* kCulletTemplate = "SmashGlass/Cullet";

// Registers the crack template and the scene.
void install(eng::Engine& engine);

}  // namespace smash_glass_content
