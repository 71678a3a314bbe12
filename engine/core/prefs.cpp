#include "engine/core/prefs.h"

#include <cmath>
#include <sys/stat.h>

#include "engine/core/error.h"
#include "engine/core/file_lock.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

// The file as one read found it.
struct PreferenceStore::Disk {
    enum class State { Missing, Loaded, Damaged, Unreadable } state = State::Missing;
    PreferenceValues values;
    // Loaded: what was dropped from it; Damaged and Unreadable: why.
    std::string problem;
    // Damaged by not being a file the store wrote (a link, a FIFO).
    bool notAFile = false;
    std::optional<Stamp> stamp;
};

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    if (!file_.empty()) open();
}

PreferenceStore::Disk PreferenceStore::readDisk() const {
    Disk disk;
    std::error_code ec;
    auto status = fs::symlink_status(file_, ec);
    if (ec || status.type() == fs::file_type::not_found) return disk;
    // Taken before reading: a save in between shows as a change at the next look.
    disk.stamp = stampOf(file_);
    std::string text;
    try {
        bool tooLarge = false;
        text = readDataFilePrefix(file_, kMaxPreferenceFileBytes, tooLarge);
        if (tooLarge) {
            disk.state = Disk::State::Damaged;
            disk.problem = "larger than " + std::to_string(kMaxPreferenceFileBytes >> 20) + " MB, not read";
            return disk;
        }
    } catch (const NotAFileError& e) {
        // A folder cannot hold a store either, but it may hold someone's files: left alone.
        disk.state = status.type() == fs::file_type::directory ? Disk::State::Unreadable : Disk::State::Damaged;
        disk.notAFile = true;
        disk.problem = e.what();
        return disk;
    } catch (const std::exception& e) {
        disk.state = Disk::State::Unreadable;
        disk.problem = e.what();
        return disk;
    }
    try {
        PreferenceText read = readPreferenceText(text);
        disk.state = Disk::State::Loaded;
        disk.values = std::move(read.values);
        disk.problem = std::move(read.problem);
    } catch (const std::exception& e) {
        disk.state = Disk::State::Damaged;
        disk.problem = e.what();
    }
    return disk;
}

void PreferenceStore::open() {
    Disk disk = readDisk();
    readStamp_ = disk.stamp;
    if (disk.state == Disk::State::Loaded) reportedDrops_ = disk.problem;
    auto keepToMemory = [&](const std::string& problem) {
        memoryOnly_ = true;
        startProblem_ = problem;
        Log::warning(problem);
    };
    switch (disk.state) {
    case Disk::State::Missing:
        return;
    case Disk::State::Loaded:
        values_ = std::move(disk.values);
        if (!disk.problem.empty()) {
            startProblem_ = "Preference store " + file_.string() + ": " + disk.problem;
            Log::warning(startProblem_);
        }
        return;
    case Disk::State::Unreadable:
        keepToMemory("Preference store " + file_.string() + " cannot be read (" + disk.problem +
                     "); it is left as it is and nothing will be saved in this run");
        return;
    case Disk::State::Damaged:
        break;
    }
    fs::path stem = file_;
    stem += ".damaged";
    try {
        fs::path aside = moveAsideUnique(file_, stem);
        startProblem_ = "Preference store " + file_.string() + " is damaged (" + disk.problem + "); moved to " +
                        aside.string() + ", starting with defaults";
        Log::warning(startProblem_);
    } catch (const std::exception& e) {
        keepToMemory("Preference store " + file_.string() + " is damaged (" + disk.problem +
                     ") and could not be moved aside (" + e.what() +
                     "); it is left in place, starting with defaults and nothing will be saved in this run");
    }
}

std::string PreferenceStore::loadText(std::string_view text) {
    PreferenceText read = readPreferenceText(text);
    values_ = std::move(read.values);
    changes_.clear();
    clearedAll_ = false;
    return read.problem;
}

// The getters never convert: a key holding a float or a string gives the fallback here, just like
// a missing key.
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

void PreferenceStore::change(const std::string& key, std::optional<PreferenceValue> value) {
    if (value) values_.insert_or_assign(key, *value);
    else values_.erase(key);
    changes_.insert_or_assign(key, std::move(value));
}

void PreferenceStore::setInt(const std::string& key, int value) { change(key, value); }

void PreferenceStore::setFloat(const std::string& key, float value) {
    // JSON has no infinity: it would be written as null and lost at the next start.
    if (!std::isfinite(value)) {
        Log::warning("Preference \"" + key + "\" not set: " + std::to_string(value) + " is not a finite number");
        return;
    }
    change(key, value);
}

void PreferenceStore::setString(const std::string& key, const std::string& value) { change(key, value); }

// Another copy may hold the key even when this one does not: the removal is kept either way.
void PreferenceStore::deleteKey(const std::string& key) { change(key, std::nullopt); }

void PreferenceStore::deleteAll() {
    values_.clear();
    changes_.clear();
    clearedAll_ = true;
}

PreferenceValues PreferenceStore::withChanges(PreferenceValues base) const {
    if (clearedAll_) base.clear();
    for (const auto& [key, value] : changes_) {
        if (value) base.insert_or_assign(key, *value);
        else base.erase(key);
    }
    return base;
}

void PreferenceStore::reportDrops(const std::string& problem) {
    // The file keeps what was dropped until this copy writes it: one warning, not one a read.
    if (problem.empty() || problem == reportedDrops_) return;
    reportedDrops_ = problem;
    Log::warning("Preference store " + file_.string() + ": " + problem);
}

void PreferenceStore::refresh() {
    if (!persistent()) return;
    if (auto now = stampOf(file_); now == readStamp_) return;
    FileLock lock(dataLockFile(file_.parent_path()));
    Disk disk = readDisk();
    // Only a store that reads is taken in; anything else is this copy's next save's to mend.
    if (disk.state != Disk::State::Loaded) return;
    reportDrops(disk.problem);
    values_ = withChanges(std::move(disk.values));
    readStamp_ = disk.stamp;
}

void PreferenceStore::save() {
    if (!persistent()) return;
    if (!dirty()) {
        refresh();
        return;
    }
    try {
        if (writeFault_)
            if (std::string why = writeFault_(); !why.empty()) throw Error(file_.string() + ": " + why);
        // The lock lives in the folder: made first, so the first save is locked too.
        std::error_code ec;
        if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
        FileLock lock(dataLockFile(file_.parent_path()));
        // The file this copy read last, untouched since: what it holds is in values_ already.
        bool unchanged = readStamp_ && stampOf(file_) == readStamp_;
        Disk disk = unchanged ? Disk{} : readDisk();
        // What is written, and then held: this copy's values, or those merged onto the file's.
        std::optional<PreferenceValues> merged;
        switch (unchanged ? Disk::State::Missing : disk.state) {
        case Disk::State::Loaded:
            reportDrops(disk.problem);
            merged = withChanges(std::move(disk.values));
            break;
        case Disk::State::Unreadable:
            // Never written over: it may hold what this copy could not read.
            throw Error("Failed to write '" + file_.string() + "': " + disk.problem);
        case Disk::State::Damaged: {
            fs::path stem = file_;
            stem += ".damaged";
            fs::path aside = moveAsideUnique(file_, stem);
            Log::warning("Preference store " + file_.string() + " is damaged (" + disk.problem + "); moved to " +
                         aside.string() + " and written again from this copy");
            break;
        }
        case Disk::State::Missing:
            // Unchanged, or gone from under this copy: what it holds is all there is.
            break;
        }
        std::string text = writePreferenceText(merged ? *merged : values_);
        if (text.size() > kMaxPreferenceFileBytes)
            throw Error("Failed to write '" + file_.string() + "': the store would be larger than " +
                        std::to_string(kMaxPreferenceFileBytes >> 20) + " MB");
        writeFileAtomic(file_, text);
        if (merged) values_ = std::move(*merged);
        changes_.clear();
        clearedAll_ = false;
        readStamp_ = stampOf(file_);
    } catch (const std::exception& e) {
        saveError_ = e.what();
        throw Error("Preferences not saved, kept in memory: " + saveError_);
    }
    saveError_.clear();
}

bool PreferenceStore::trySave() {
    try {
        save();
        return true;
    } catch (const std::exception&) {
        // The reason is not lost here: save stored it in saveError_ before throwing.
        return false;
    }
}

std::optional<PreferenceStore::Stamp> PreferenceStore::stampOf(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return std::nullopt;
    return Stamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                 static_cast<unsigned long long>(st.st_size),
                 static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace eng
