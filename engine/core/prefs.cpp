#include "engine/core/prefs.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/core/file_util.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/stored_json.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {
// A hostile file could hold a million bad values; one warning names the first few.
constexpr int kDroppedNamed = 8;
}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    if (!file_.empty()) open();
}

void PreferenceStore::open() {
    std::error_code ec;
    auto status = fs::symlink_status(file_, ec);
    if (ec || status.type() == fs::file_type::not_found) return;
    auto keepToMemory = [&](const std::string& problem) {
        memoryOnly_ = true;
        startProblem_ = problem;
        Log::warning(problem);
    };
    std::string text;
    // Not a file the store wrote (a link, a FIFO): kept aside, like a damaged store.
    std::string notAFile;
    try {
        text = readDataFile(file_);
    } catch (const NotAFileError& e) {
        // A folder cannot hold a store either, but it may hold someone's files: left alone.
        if (status.type() == fs::file_type::directory) {
            keepToMemory("Preference store " + file_.string() + " cannot be read (" + e.what() +
                         "); it is left as it is and nothing will be saved in this run");
            return;
        }
        notAFile = e.what();
    } catch (const std::exception& e) {
        keepToMemory("Preference store " + file_.string() + " cannot be read (" + e.what() +
                     "); it is left as it is and nothing will be saved in this run");
        return;
    }
    try {
        if (!notAFile.empty()) throw Error(notAFile);
        std::string dropped = loadText(text);
        if (!dropped.empty()) {
            startProblem_ = "Preference store " + file_.string() + ": " + dropped;
            Log::warning(startProblem_);
        }
    } catch (const std::exception& damage) {
        values_.clear();
        fs::path stem = file_;
        stem += ".damaged";
        try {
            fs::path aside = moveAsideUnique(file_, stem);
            startProblem_ = "Preference store " + file_.string() + " is damaged (" + damage.what() + "); moved to " +
                            aside.string() + ", starting with defaults";
            Log::warning(startProblem_);
        } catch (const std::exception& e) {
            keepToMemory("Preference store " + file_.string() + " is damaged (" + damage.what() +
                         ") and could not be moved aside (" + e.what() +
                         "); it is left in place, starting with defaults and nothing will be saved in this run");
        }
    }
}

std::string PreferenceStore::loadText(std::string_view text) {
    ordered_json doc = parseStoredJson(text);
    if (!doc.is_object()) throw Error("not a JSON object");
    values_.clear();
    std::vector<std::string> dropped;
    auto drop = [&](const std::string& what) { dropped.push_back(what); };
    auto section = [&](const char* name, auto read) {
        auto it = doc.find(name);
        if (it == doc.end()) return;
        if (!it->is_object()) {
            drop(std::string("\"") + name + "\" is not an object");
            return;
        }
        for (auto& [k, v] : it->items()) {
            if (!read(k, v)) drop("\"" + k + "\" = " + storedValueText(v, 40));
        }
    };
    section("ints", [&](const std::string& k, const ordered_json& v) {
        auto n = checkedNumber<int>(v);
        if (n) values_[k] = *n;
        return n.has_value();
    });
    section("floats", [&](const std::string& k, const ordered_json& v) {
        auto n = checkedNumber<float>(v);
        if (n) values_[k] = *n;
        return n.has_value();
    });
    section("strings", [&](const std::string& k, const ordered_json& v) {
        if (!v.is_string()) return false;
        values_[k] = v.get<std::string>();
        return true;
    });
    dirty_ = false;
    if (dropped.empty()) return {};
    std::string out = "dropped " + std::to_string(dropped.size()) + (dropped.size() == 1 ? " value" : " values") +
                      " of the wrong kind or out of range, kept the rest:";
    for (size_t i = 0; i < dropped.size() && i < kDroppedNamed; ++i) out += (i ? ", " : " ") + dropped[i];
    if (dropped.size() > kDroppedNamed) out += ", ...";
    return out;
}

std::string PreferenceStore::toText() const {
    ordered_json doc{{"ints", ordered_json::object()}, {"floats", ordered_json::object()},
                     {"strings", ordered_json::object()}};
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) doc["ints"][k] = *i;
        else if (auto* f = std::get_if<float>(&v)) doc["floats"][k] = *f;
        else doc["strings"][k] = std::get<std::string>(v);
    }
    // A string that is not valid UTF-8 must not make the whole save fail.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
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
    // JSON has no infinity: it would be written as null and lost at the next start.
    if (!std::isfinite(value)) {
        Log::warning("Preference \"" + key + "\" not set: " + std::to_string(value) + " is not a finite number");
        return;
    }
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
    if (!dirty_ || !persistent()) return;
    try {
        if (writeFault_)
            if (std::string why = writeFault_(); !why.empty()) throw Error(file_.string() + ": " + why);
        writeFileAtomic(file_, toText());
    } catch (const std::exception& e) {
        saveError_ = e.what();
        throw Error("Preferences not saved, kept in memory: " + saveError_);
    }
    saveError_.clear();
    dirty_ = false;
}

bool PreferenceStore::trySave() {
    try {
        save();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace eng
