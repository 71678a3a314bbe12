/*
 * Decides whether a file the run is asked to write would land in the game's data folder. Both
 * paths are made absolute with links followed, then compared; a target outside is also matched by
 * device and inode against the folder's entries, since a hard link's path does not show what it
 * shares.
 */
#include "app/output_paths.h"

#include <algorithm>
#include <iterator>
#include <sys/stat.h>

namespace toyshelf {

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path absolute = fs::absolute(p, ec);
    if (ec) return p.lexically_normal();
    fs::path out = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : out;
}

bool inside(const fs::path& path, const fs::path& folder) {
    // Compares whole elements, not characters: /a/data/x is inside /a/data, but /a/database is
    // not.
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    // A trailing separator leaves an empty last element.
    return f == folder.end() || (std::next(f) == folder.end() && f->empty());
}

// A hard link elsewhere to one of the folder's files: writing it would write that file.
bool sameFileAsOneIn(const fs::path& output, const fs::path& folder) {
    struct stat out {};
    // A file that does not exist yet or has a single link cannot be a second name for another.
    if (::stat(output.c_str(), &out) != 0 || !S_ISREG(out.st_mode) || out.st_nlink < 2) return false;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && st.st_dev == out.st_dev && st.st_ino == out.st_ino) return true;
    }
    return false;
}

}  // namespace

std::string outputPathProblem(const fs::path& output, const fs::path& dataDir) {
    if (output.empty()) return {};
    fs::path folder = resolved(dataDir);
    fs::path target = resolved(output);
    if (inside(target, folder) || sameFileAsOneIn(target, folder))
        return output.string() + " is in the data folder " + folder.string() +
               ", where the game keeps its files; give a path outside it";
    return {};
}

}  // namespace toyshelf
