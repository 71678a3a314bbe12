// The game reads its media as files; on Android they sit inside the APK. They are copied out once
// per build of the app, listed by the index the build packs with them.
#pragma once

#include <filesystem>
#include <string>

namespace toyshelf::android {

// Copies every file named in the APK's "asset-index.txt" (one relative path a line, the build's
// stamp on the first line) into `dest`, unless `dest` already holds that stamp. Writes into a
// fresh folder and renames it into place, so a kill half way leaves the old copy or none.
// Returns false, with `error` set, when the index or a file cannot be read or written.
bool unpackAssets(const std::filesystem::path& dest, std::string& error);

}  // namespace toyshelf::android
