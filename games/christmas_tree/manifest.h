// The Christmas-tree toy's manifest.
#pragma once

#include "games/toy_manifest.h"

namespace christmas_tree {

// Names what the Christmas-tree toy uses and gathers it into one compile-time manifest. The
// controller plays these sounds by the same strings and takes its game name and lock-key prefix
// from the manifest, so a name changed here must change there as well.
inline constexpr const char* kSounds[] = {"pop", "Tap", "Trash", "ChristmasPiano", "Rain", "Bubble"};
// Each "deco_" picture has a partner ending in "_icon"; add or remove the two together, as an
// ornament has one sprite for the picker and one for the scene.
inline constexpr const char* kSprites[] = {"bg_christmas_tree",
                                           "christmas_tree",
                                           "trash_bin",
                                           "btn_music",
                                           "btn_snow",
                                           "btn_rain",
                                           "btn_reset",
                                           "picker_tile",
                                           "icon_lock",
                                           "fx_snow",
                                           "fx_raindrop",
                                           "deco_bauble_red",
                                           "deco_bauble_red_icon",
                                           "deco_bauble_blue",
                                           "deco_bauble_blue_icon",
                                           "deco_star",
                                           "deco_star_icon",
                                           "deco_bell",
                                           "deco_bell_icon",
                                           "deco_candy_cane",
                                           "deco_candy_cane_icon",
                                           "deco_gift",
                                           "deco_gift_icon",
                                           "deco_snowflake",
                                           "deco_snowflake_icon",
                                           "deco_heart",
                                           "deco_heart_icon"};

// keyPrefix becomes part of every ornament's stored lock key, so changing it makes the controller
// look under new keys and lose sight of earlier unlocks.
inline constexpr ToyManifest manifest{
    .folder = "christmas_tree",
    .sceneName = "ChristmasTree",
    .gameName = "圣诞树",
    .chooserPicture = "entry_christmas_tree",
    .keyPrefix = "Decoration",
    .sounds = kSounds,
    .sprites = kSprites,
};

}  // namespace christmas_tree
