// JSON files in the writable data folder.
#include "storage/json_storage.h"

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/core/file_util.h"
#include "engine/core/stored_json.h"

namespace storage {

namespace fs = std::filesystem;

fs::path JsonStorage::pathFor(const std::string& key) {
    auto& engine = eng::Engine::get();
    const fs::path& dir = engine.config().dataDir;
    // An engine without a data folder keeps nothing on disk; never fall back to the file system root.
    if (dir.empty()) throw eng::Error("No writable data folder to keep '" + key + "' in");
    return dir / (key + engine.device().uniqueId + ".json");
}

void JsonStorage::saveJson(const std::string& key, const Json& j) {
    fs::path file = pathFor(key);
    std::string text;
    try {
        text = j.dump() + "\n";
    } catch (const nlohmann::json::exception& e) {
        throw eng::Error("Failed to write '" + file.string() + "': " + e.what());
    }
    eng::writeFileAtomic(file, text);
}

std::optional<Json> JsonStorage::loadJson(const std::string& name) {
    // Without a data folder nothing was ever stored.
    if (eng::Engine::get().config().dataDir.empty()) return std::nullopt;
    fs::path file = pathFor(name);
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return std::nullopt;
    std::string text = eng::readDataFile(file);
    try {
        return eng::parseStoredJson(text);
    } catch (const eng::Error& e) {
        throw eng::Error("Failed to read '" + file.string() + "': " + e.what());
    }
}

}  // namespace storage
