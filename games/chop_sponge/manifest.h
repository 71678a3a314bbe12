// The chop-sponge toy's manifest.
#pragma once

#include "games/toy_manifest.h"

namespace chop_sponge {

// Names the toy's sounds and sprites and gathers them, with its folder, scene name and key prefix,
// into one compile-time manifest; both arrays must stand above the manifest that refers to them.
inline constexpr const char* kSounds[] = {"chopSponge", "Bubble"};
inline constexpr const char* kSprites[] = {"bg_chop_sponge", "knife_chef", "knife_cleaver", "knife_candy",
                                           "knife_gold",     "panel_bg",   "icon_lock"};

inline constexpr ToyManifest manifest{
    .folder = "chop_sponge",
    .sceneName = "ChopSponge",
    .gameName = "切海绵",
    .chooserPicture = "entry_chop_sponge",
    .keyPrefix = "Knife",
    .sounds = kSounds,
    .sprites = kSprites,
};

}  // namespace chop_sponge
