// Renders every catalogued sound and sprite into an asset folder, with a manifest of the files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace media {

/// One written file, as listed in the manifest.
struct Generated {
    std::string path;           // relative to the asset folder, e.g. "audio/Pop.wav"
    std::string kind;           // "sound" or "sprite"
    float seconds = 0;          // sounds only
    bool loop = false;          // sounds only
    int width = 0, height = 0;  // sprites only: in pixels
    int scale = 1;              // sprites only: pixels per unit of the catalogued size
};

/// The bytes of one catalogued file (deterministic: the same bytes on every call).
std::string renderSound(const std::string& name);
std::string renderSprite(const std::string& name, int scale = 1);

/// Writes all media under `folder` (creating it) and "media_manifest.json" beside them, using up
/// to `threads` workers (0: one per processor). Throws std::runtime_error naming the file that
/// could not be written.
std::vector<Generated> generateAll(const std::filesystem::path& folder, unsigned threads = 0);

/// The manifest's text for `files`.
std::string manifestJson(const std::vector<Generated>& files);
/// audio/index.json: the file of each sound name, for names whose file is not "<name>.ogg".
std::string soundIndexJson();

}  // namespace media
