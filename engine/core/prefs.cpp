#include "engine/core/prefs.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/error.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// File format: {"ints": {...}, "floats": {...}, "strings": {...}}; the three kinds never mix.
PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    if (file_.empty() || !fs::exists(file_)) return;
    try {
        auto text = readFile(file_);
        auto doc = ordered_json::parse(text);
        for (auto& [k, v] : doc.at("ints").items()) values_[k] = v.get<int>();
        for (auto& [k, v] : doc.at("floats").items()) values_[k] = v.get<float>();
        for (auto& [k, v] : doc.at("strings").items()) values_[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        values_.clear();
        fs::path aside = file_;
        aside += ".damaged";
        std::error_code ec;
        fs::rename(file_, aside, ec);
        Log::warning("Preference store " + file_.string() + " is damaged (" + e.what() + "); moved to " +
                     aside.string() + ", starting with defaults");
    }
}

int PreferenceStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void PreferenceStore::setFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

void PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void PreferenceStore::deleteAll() {
    values_.clear();
    dirty_ = true;
}

void PreferenceStore::save() {
    if (!dirty_ || file_.empty()) return;
    ordered_json doc{{"ints", ordered_json::object()}, {"floats", ordered_json::object()},
                     {"strings", ordered_json::object()}};
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) doc["ints"][k] = *i;
        else if (auto* f = std::get_if<float>(&v)) doc["floats"][k] = *f;
        else doc["strings"][k] = std::get<std::string>(v);
    }
    writeFileAtomic(file_, doc.dump(1));
    dirty_ = false;
}

}  // namespace eng
