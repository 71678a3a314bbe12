// The preference store: integers, floats and strings under keys, kept in one JSON file.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/prefs_text.h"

namespace eng {

class PreferenceStore {
public:
    // Reads `file` if it exists, and never throws. An empty path keeps the store in memory only.
    // Only a regular file is read, never through a link and without waiting on a FIFO.
    // - A file that cannot be read (permissions, a folder in its place) is left as it is, and the
    //   store keeps to memory so it never overwrites what it could not read.
    // - A file that is not a store at all (not JSON, nested too deep, larger than
    //   kMaxPreferenceFileBytes, a link or a FIFO) is moved
    //   aside to "<file>.damaged" (".damaged.1", ... when earlier ones exist, never over one) and
    //   the store starts empty; when it cannot be moved it is left in place and the store keeps
    //   to memory.
    // - A single bad value (see readPreferenceText) is dropped; the rest is kept.
    // Each case logs one warning saying what happened, also kept in startProblem().
    explicit PreferenceStore(std::filesystem::path file = {});

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value);
    // A value that is not finite cannot be stored: it is refused with a warning.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return values_.contains(key); }
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file durably (see writeFileAtomic). Other copies of the game may share the file:
    // under the data folder's lock, what this copy changed since it last read the file is put
    // onto what the file holds now (on one key the later save wins), and this copy then holds
    // that merged store. When nothing changed it only takes in what others saved (refresh()).
    // Does nothing when the store keeps to memory. Throws eng::Error naming the file and the
    // reason when it cannot be written; the changes then stay in memory and unsaved, so the next
    // save tries again.
    void save();
    // Takes in what other copies saved since this one last read the file, keeping this copy's
    // unsaved changes on top. Cheap when the file did not change.
    void refresh();
    // The same, never throwing: false when the file could not be written, the reason in
    // saveError() (cleared by the next save that succeeds).
    bool trySave();
    const std::string& saveError() const { return saveError_; }
    // A test hook: while it returns a reason, every save fails with it as a refused write would.
    void setWriteFault(std::function<std::string()> fault) { writeFault_ = std::move(fault); }

    bool dirty() const { return clearedAll_ || !changes_.empty(); }
    // False when nothing reaches a file: no file was given, or the one given could not be used.
    bool persistent() const { return !file_.empty() && !memoryOnly_; }
    // Why the file could not be used as it was at start, or what was dropped from it; empty
    // when it loaded cleanly (or did not exist yet).
    const std::string& startProblem() const { return startProblem_; }
    const std::filesystem::path& file() const { return file_; }

    // The file format (see readPreferenceText).
    std::string toText() const { return writePreferenceText(values_); }
    // Replaces the values with those of `text`. Throws eng::Error when the text is not a store
    // at all; drops single bad values and returns a description of them (empty when none).
    std::string loadText(std::string_view text);

private:
    // Which file a read saw: a save by any copy puts a new one in its place.
    struct Stamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Disk;
    static std::optional<Stamp> stampOf(const std::filesystem::path& file);
    void open();
    Disk readDisk() const;
    void change(const std::string& key, std::optional<PreferenceValue> value);
    PreferenceValues withChanges(PreferenceValues base) const;
    void reportDrops(const std::string& problem);
    std::filesystem::path file_;
    PreferenceValues values_;
    // What this copy changed since it last read the file: a value, or none for a removal.
    std::map<std::string, std::optional<PreferenceValue>> changes_;
    bool clearedAll_ = false;
    std::optional<Stamp> readStamp_;
    bool memoryOnly_ = false;
    std::string startProblem_;
    std::string saveError_;
    std::function<std::string()> writeFault_;
    std::string reportedDrops_;
};

}  // namespace eng
