// The preference store: integers, floats and strings under keys, kept in one JSON file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace eng {

class PreferenceStore {
public:
    // Reads `file` if it exists. A damaged file is moved aside (".damaged"), a warning is
    // logged and the store starts empty. An empty path keeps the store in memory only.
    explicit PreferenceStore(std::filesystem::path file = {});

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file atomically: a temporary file in the same folder, then a rename.
    // Does nothing when nothing changed since the last save.
    void save();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace eng
