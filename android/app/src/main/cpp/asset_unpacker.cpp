// Copies the APK's assets into the app's own storage, once per build.
#include "asset_unpacker.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace toyshelf::android {

namespace {
// The index starts with the build's stamp, followed by one asset name a line.
constexpr const char* kIndex = "asset-index.txt";
constexpr const char* kStampFile = ".stamp";

// The whole of an APK asset (SDL reads them through the app's AssetManager).
bool readAsset(const std::string& name, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
    if (!rw) return false;
    // SDL_RWsize is negative when the size cannot be told, which counts as a failed read. An empty
    // asset succeeds without a read.
    Sint64 size = SDL_RWsize(rw);
    bool ok = size >= 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = size == 0 || SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(rw);
    return ok;
}

// Gives an empty string when the file is missing. unpackAssets() refuses an empty index stamp
// before comparing, so a missing copy never counts as up to date.
std::string readStamp(const std::filesystem::path& dir) {
    std::ifstream in(dir / kStampFile, std::ios::binary);
    std::string stamp;
    std::getline(in, stamp);
    return stamp;
}

bool writeFile(const std::filesystem::path& path, const std::string& data) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so the state is checked only afterwards: a full disk may not
    // show before that. A folder that could not be created shows here too, because the file then
    // fails to open.
    out.close();
    return out.good();
}
}  // namespace

bool unpackAssets(const std::filesystem::path& dest, std::string& error) {
    std::string index;
    if (!readAsset(kIndex, index)) {
        error = std::string("Failed to read '") + kIndex + "' from the app: " + SDL_GetError();
        return false;
    }
    std::istringstream lines(index);
    std::string stamp;
    // Takes the stamp off the stream, so the loop below starts at the first file name.
    std::getline(lines, stamp);
    if (stamp.empty()) {
        error = std::string("Failed to read '") + kIndex + "': no stamp";
        return false;
    }
    if (readStamp(dest) == stamp) return true;

    std::error_code ec;
    auto fresh = dest;
    // Appends to the last name without a separator: "assets" becomes "assets.new", a sibling that
    // can be renamed into place.
    fresh += ".new";
    std::filesystem::remove_all(fresh, ec);
    std::string data;
    for (std::string name; std::getline(lines, name);) {
        if (name.empty()) continue;
        // The index is ours, but a path that climbs out of the folder is refused all the same.
        auto relative = std::filesystem::path(name).lexically_normal();
        // Normalising first makes the check on the first part enough: "a/../../b" becomes "../b"
        // and is refused, while "a/../b" becomes "b" and passes.
        if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
            error = "Failed to unpack '" + name + "': not a path inside the assets";
            return false;
        }
        if (!readAsset(name, data)) {
            error = "Failed to read '" + name + "' from the app: " + SDL_GetError();
            return false;
        }
        if (!writeFile(fresh / relative, data)) {
            error = "Failed to write '" + (fresh / relative).string() + "': the disk may be full";
            std::filesystem::remove_all(fresh, ec);
            return false;
        }
    }
    // The stamp goes in after the last file, so a folder that holds it was filled completely.
    if (!writeFile(fresh / kStampFile, stamp + "\n")) {
        error = "Failed to write the assets' stamp: the disk may be full";
        std::filesystem::remove_all(fresh, ec);
        return false;
    }
    // A rename cannot replace a folder that still has files in it. If the run ends between these
    // two steps, the next one finds no stamp and unpacks again.
    std::filesystem::remove_all(dest, ec);
    std::filesystem::rename(fresh, dest, ec);
    if (ec) {
        error = "Failed to move the unpacked assets into place: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace toyshelf::android
