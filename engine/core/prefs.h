// The preference store: integers, floats and strings under keys, kept in one JSON file.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class PreferenceStore {
public:
    // Reads `file` if it exists, and never throws. An empty path keeps the store in memory only.
    // Only a regular file is read, never through a link and without waiting on a FIFO.
    // - A file that cannot be read (permissions, a folder in its place) is left as it is, and the
    //   store keeps to memory so it never overwrites what it could not read.
    // - A file that is not a store at all (not JSON, nested too deep, a link or a FIFO) is moved
    //   aside to "<file>.damaged" (".damaged.1", ... when earlier ones exist, never over one) and
    //   the store starts empty; when it cannot be moved it is left in place and the store keeps
    //   to memory.
    // - A single value of the wrong kind or out of range is dropped; the rest is kept.
    // Each case logs one warning saying what happened, also kept in startProblem().
    explicit PreferenceStore(std::filesystem::path file = {});

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value);
    // A value that is not finite cannot be stored: it is refused with a warning.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file durably (see writeFileAtomic). Does nothing when nothing changed since the
    // last save, or when the store keeps to memory. Throws eng::Error naming the file and the
    // reason when it cannot be written; the values then stay in memory and unsaved, so the next
    // save tries again.
    void save();
    // The same, never throwing: false when the file could not be written, the reason in
    // saveError() (cleared by the next save that succeeds).
    bool trySave();
    const std::string& saveError() const { return saveError_; }
    // A test hook: while it returns a reason, every save fails with it as a refused write would.
    void setWriteFault(std::function<std::string()> fault) { writeFault_ = std::move(fault); }

    bool dirty() const { return dirty_; }
    // False when nothing reaches a file: no file was given, or the one given could not be used.
    bool persistent() const { return !file_.empty() && !memoryOnly_; }
    // Why the file could not be used as it was at start, or what was dropped from it; empty
    // when it loaded cleanly (or did not exist yet).
    const std::string& startProblem() const { return startProblem_; }
    const std::filesystem::path& file() const { return file_; }

    // The file format: {"ints": {...}, "floats": {...}, "strings": {...}}.
    std::string toText() const;
    // Replaces the values with those of `text`. Throws eng::Error when the text is not a store
    // at all; drops single bad values and returns a description of them (empty when none).
    std::string loadText(std::string_view text);

private:
    using Value = std::variant<int, float, std::string>;
    void open();
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool memoryOnly_ = false;
    std::string startProblem_;
    std::string saveError_;
    std::function<std::string()> writeFault_;
};

}  // namespace eng
