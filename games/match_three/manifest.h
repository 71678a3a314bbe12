// The match-three toy's manifest.
#pragma once

#include "games/toy_manifest.h"

namespace match_three {

// Tables of sound and sprite names, and the manifest that joins them with the toy's folder and
// scene.
inline constexpr const char* kSounds[] = {"Game-Reward", "hint", "Click", "merge-succeed", "Merge-Fail", "tap-all"};
inline constexpr const char* kSprites[] = {"bg_match_three", "btn_help", "level_banner", "fx_star", "white"};

// ThreeDestroyControl reports its events under this gameName.
inline constexpr ToyManifest manifest{
    .folder = "match_three",
    .sceneName = "MatchThree",
    .gameName = "三消",
    .chooserPicture = "entry_match_three",
    .keyPrefix = "",
    .sounds = kSounds,
    .sprites = kSprites,
};

}  // namespace match_three
