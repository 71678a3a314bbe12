// The preference keys the toys share, and the rule for a toy's own keys (the toys' manifests
// hold their prefixes).
#pragma once

#include <string>

namespace storage::PrefKeys {

// Stored booleans: the three switches (true = on).
inline constexpr const char* bgm = "bgmkey";
inline constexpr const char* Effect = "effectKey";
inline constexpr const char* Vibrate = "vibrateKey";

// Stored boolean: a video-locked skin is still locked (true) until its video succeeds. The key is
// the toy's prefix ("Knife", "Hammer", "Decoration") and the name of the skin's picture.
inline std::string skinKey(const std::string& prefix, const std::string& spriteName) { return prefix + spriteName; }

}  // namespace storage::PrefKeys
