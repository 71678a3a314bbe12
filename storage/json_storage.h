// Whole objects as JSON files in the writable data folder, one file per key and device.
// Kept as the files of the tracker, the economy layer and the level records; no toy calls it directly.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "storage/json_member.h"

namespace storage {

// The object stored under key K is the file <data folder>/<K><device id>.json: the object's JSON
// written compactly, then a line feed. The argument `p` of Save and Load is accepted and unused.
class JsonStorage {
public:
    // Replaces the file atomically (temporary file, then rename), so a crash never leaves half a
    // record. Throws eng::Error when the file cannot be written or there is no data folder.
    template <class T>
    static void save(const std::string& key, const T& obj, const std::string& p = "/") {
        (void)p;
        Json j = obj;
        saveJson(key, j);
    }

    // A new T read from the file, or nothing when the file does not exist (or holds null).
    // Throws eng::Error when the file cannot be read or is not valid JSON for T. Single members
    // that do not fit their field are dropped with a warning (see readMember).
    template <class T>
    static std::optional<T> load(const std::string& name, const std::string& p = "/") {
        (void)p;
        auto j = loadJson(name);
        if (!j) return std::nullopt;
        return fromJson<T>(*j, pathFor(name).string());
    }

    // The conversion of Load, for a document already parsed; `what` names it in errors.
    template <class T>
    static std::optional<T> fromJson(const Json& j, const std::string& what) {
        if (j.is_null()) return std::nullopt;
        try {
            return j.template get<T>();
        } catch (const std::exception& e) {
            throw eng::Error("Failed to read '" + what + "': " + e.what());
        }
    }

    // The file that holds `key` on this device.
    static std::filesystem::path pathFor(const std::string& key);
    static void saveJson(const std::string& key, const Json& j);
    static std::optional<Json> loadJson(const std::string& name);
};

}  // namespace storage
