// The knock-nails toy's manifest.
#pragma once

#include "games/toy_manifest.h"

namespace knock_nails {

// These texts must match the names the toy passes to AudioManager::playEffect.
inline constexpr const char* kSounds[] = {"HammerWoodHit_1", "HammerWoodHit_2", "HammerNailHit", "Bubble"};
inline constexpr const char* kSprites[] = {"bg_knock_nails", "hammer_steel", "hammer_gold", "hammer_mallet",
                                           "hammer_wood",    "btn_round",    "icon_lock"};

// keyPrefix is part of every hammer's stored lock key; changing it leaves the flags already saved
// under the old keys unread.
inline constexpr ToyManifest manifest{
    .folder = "knock_nails",
    .sceneName = "KnockNails",
    .gameName = "敲钉子",
    .chooserPicture = "entry_knock_nails",
    .keyPrefix = "Hammer",
    .sounds = kSounds,
    .sprites = kSprites,
};

}  // namespace knock_nails
