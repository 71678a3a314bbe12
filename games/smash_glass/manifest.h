// The smash-glass toy's manifest.
#pragma once

#include "games/toy_manifest.h"

namespace smash_glass {

// Constant tables describing the toy; the manifest refers to both arrays, so they are declared
// before it.
inline constexpr const char* kSounds[] = {"glassbreak", "pop", "Bubble"};
inline constexpr const char* kSprites[] = {"bg_smash_glass", "glass_pane",  "crack_1",   "crack_2", "crack_3",
                                           "btn_sound",      "btn_vibrate", "btn_round", "tip_tap", "white"};

// CulletControl takes gameName from here and reports its events under it.
inline constexpr ToyManifest manifest{
    .folder = "smash_glass",
    .sceneName = "SmashGlass",
    .gameName = "砸玻璃",
    .chooserPicture = "entry_smash_glass",
    .keyPrefix = "",
    .sounds = kSounds,
    .sprites = kSprites,
};

}  // namespace smash_glass
