// The squeeze-ball toy's manifest.
#pragma once

#include "games/toy_manifest.h"

namespace squeeze_ball {

inline constexpr const char* kSounds[] = {"Pop", "Bubble"};
inline constexpr const char* kSprites[] = {"bg_squeeze_ball", "ball_round",     "ball_heart",  "ball_star",
                                           "ball_flower",     "color_pink",     "color_mint",  "color_sky",
                                           "color_lemon",     "color_lavender", "color_coral", "color_peach",
                                           "color_aqua",      "badge_count",    "icon_lock"};

inline constexpr ToyManifest manifest{
    .folder = "squeeze_ball",
    .sceneName = "SqueezeBall",
    .gameName = "挤压球",
    .chooserPicture = "entry_squeeze_ball",
    .keyPrefix = "",
    .sounds = kSounds,
    .sprites = kSprites,
};

// Stored string array (line feed between names): the models unlocked so far.
inline constexpr const char* kTorusListKey = "POINT_SPHERE_OPIN_TORUS_LIST";
// Integer under the colour picture's name and this: taps still needed before a locked colour opens.
inline constexpr const char* kColorTimeSuffix = "_COLOR_TIME";

}  // namespace squeeze_ball
