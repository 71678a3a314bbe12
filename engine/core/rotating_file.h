// A file that lines are appended to for ever, kept to a bounded size on disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Appends lines to `path`, kept open between lines. Once the next line would take the file past
// `limit` bytes it becomes `path.1` (replacing the older one) and a new file starts, so the two
// together never hold much more than twice the limit. Only a regular file is appended to, never
// through a link. A failure is logged once and the lines after it are dropped.
class RotatingFile {
public:
    RotatingFile(std::filesystem::path path, size_t limit);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // `line` without its line feed.
    void append(std::string_view line);
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path olderPath() const;
    bool failed() const { return failed_; }

private:
    bool open();
    void fail(const std::string& why);
    std::filesystem::path path_;
    size_t limit_;
    int fd_ = -1;
    size_t size_ = 0;
    bool failed_ = false;
};

}  // namespace eng
