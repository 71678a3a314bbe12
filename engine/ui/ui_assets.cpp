// File loaders for sprites and fonts.
#include "engine/ui/ui_assets.h"

// A private copy of the decoder (static functions), so it never clashes with the renderer's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
// Only GCC has this warning; clang would warn about the unknown name instead.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/resources.h"
#include "engine/ui/sprite_density.h"

namespace eng {

namespace {
// Turns resource paths into sprites and fonts by looking for files under a root folder.
// registerUiLoaders installs both loaders; the sprite loader reads the picture's size from its
// header and then has findSpriteFiles collect the denser copies. No pixels or glyphs are decoded
// here. The asset's name is the part after the last slash, so "ui/star" is named "star".
std::string lastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::optional<Vec2> pictureFileSize(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    int w = 0, h = 0, comp = 0;
    if (!stbi_info(file.string().c_str(), &w, &h, &comp)) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

std::shared_ptr<Sprite> loadSpriteFile(const std::filesystem::path& root, const std::string& path) {
    if (root.empty() || path.empty()) return nullptr;
    // The extension is appended, not replaced, so a dot in the path survives: "icon.v2" looks for
    // "icon.v2.png".
    const std::filesystem::path file = root / (path + ".png");
    const auto size = pictureFileSize(file);
    if (!size) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = lastSegment(path);
    s->size = *size;
    s->texturePath = file;
    // Needs texturePath set first: with files still empty, that is the 1x picture it searches
    // beside.
    findSpriteFiles(*s);
    return s;
}

std::shared_ptr<Font> loadFontFile(const std::filesystem::path& root, const std::string& path) {
    if (root.empty() || path.empty()) return nullptr;
    std::error_code ec;
    // Tried in this order, so the .ttf wins when both exist.
    for (const char* ext : {".ttf", ".otf"}) {
        std::filesystem::path file = root / (path + ext);
        if (std::filesystem::is_regular_file(file, ec)) {
            auto f = std::make_shared<Font>();
            f->name = lastSegment(path);
            f->path = file;
            return f;
        }
    }
    return nullptr;
}

void registerUiLoaders(Resources& resources) {
    // The loaders keep this bare pointer and ask for the root at each load, so the Resources
    // object must outlive them and stay in place.
    Resources* r = &resources;
    resources.setLoader<Sprite>([r](const std::string& p) { return loadSpriteFile(r->root(), p); });
    resources.setLoader<Font>([r](const std::string& p) { return loadFontFile(r->root(), p); });
}

}  // namespace eng
