/*
 * Finds game content by path: registered templates, typed assets made by loaders, and text files
 * below the root folder. Assets are cached after their first successful load, while templates live
 * in a map of their own and texts are read from disk on each call. Unknown paths give empty
 * results rather than errors.
 */
#include "engine/core/resources.h"

#include <algorithm>

#include "engine/core/file_util.h"

namespace eng {

namespace fs = std::filesystem;

// "ui/Button" gives "Button"; a path without a slash is returned whole.
std::string Template::name() const {
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void Resources::registerTemplate(const std::string& path, Template::Factory factory) {
    // Registering the same path again replaces the earlier template.
    templates_[path] = Template(path, std::move(factory));
}

Template Resources::getTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? Template() : it->second;
}

std::shared_ptr<void> Resources::getAny(std::type_index type, const std::string& path) {
    // The type is part of the key, so one path can hold assets of different types side by side.
    auto key = std::make_pair(type, path);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) return nullptr;
    auto asset = loader->second(path);
    // Misses are not cached, so a file dropped in later is still found.
    if (asset) assets_[key] = asset;
    return asset;
}

// The order of the extensions is the priority: the first one that names a regular file wins. An
// empty root finds nothing.
std::optional<fs::path> Resources::findFile(const std::string& path, const std::vector<std::string>& extensions) const {
    if (root_.empty() || path.empty()) return std::nullopt;
    // Paths stay inside the resource folder.
    if (path.find("..") != std::string::npos || path.front() == '/') return std::nullopt;
    // The test above refuses ".." anywhere, even within a name such as "a..b".
    for (const auto& ext : extensions) {
        fs::path p = root_ / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<TextAsset> Resources::text(const std::string& path) const {
    // The empty extension comes last, for callers that pass a full file name: "a.txt" is tried as
    // "a.txt.json" and "a.txt.txt" first.
    auto file = findFile(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    return TextAsset{file->stem().string(), readFile(*file)};
}

// Reads only the folder itself, not its subfolders; a folder that does not exist gives an empty
// list.
std::vector<TextAsset> Resources::textsInFolder(const std::string& folder) const {
    std::vector<TextAsset> out;
    if (root_.empty() || folder.find("..") != std::string::npos) return out;
    fs::path dir = root_ / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".json" || ext == ".txt")) files.push_back(entry.path());
    }
    // Directory iteration has no defined order, so sorting by path keeps the result the same from
    // run to run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) out.push_back({f.stem().string(), readFile(f)});
    return out;
}

}  // namespace eng
