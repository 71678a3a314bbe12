// Every preference key the game reads or writes, in one place.
#pragma once

#include <string>

namespace storage::PrefKeys {

// Stored booleans: the three switches (true = on).
inline constexpr const char* Bgm = "bgmkey";
inline constexpr const char* Effect = "effectKey";
inline constexpr const char* Vibrate = "vibrateKey";

// Stored booleans: a video-locked skin is still locked (true) until its video succeeds.
inline std::string Knife(const std::string& spriteName) { return "Knife" + spriteName; }
inline std::string Hammer(const std::string& spriteName) { return "Hammer" + spriteName; }
inline std::string Decoration(const std::string& spriteName) { return "Decoration" + spriteName; }

// Stored string array (line feed between names): the squeeze-ball models unlocked so far.
inline constexpr const char* TorusList = "POINT_SPHERE_OPIN_TORUS_LIST";

// Integer: presses still needed before a locked colour opens.
inline std::string ColorTime(const std::string& spriteName) { return spriteName + "_COLOR_TIME"; }

}  // namespace storage::PrefKeys
