// Assets the UI draws with: sprites (a picture file and its size), fonts and UI materials.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace eng {

class Resources;

// A picture for images. The renderer loads the texture from texturePath later; the UI only needs
// the size (native size, nine-slice borders).
struct Sprite {
    std::string name;
    Vec2 size{0, 0};                    // pixels of the picture shown now
    Vec4 border{0, 0, 0, 0};            // left, bottom, right, top, in pixels; zero: no nine-slice
    // The picture's pixels per canvas unit: 2 for one made at twice the layout's density. Its
    // size in canvas units is size / pixelsPerUnit; a sliced image draws its borders at
    // border / pixelsPerUnit canvas units.
    float pixelsPerUnit = 1.0f;
    Vec2 pivot{0.5f, 0.5f};             // normalised
    std::filesystem::path texturePath;  // the file shown now; empty for sprites made in code
    // The picture's files by pixels per canvas unit (1: the one it was loaded from); the
    // renderer shows the one closest to the density it is drawn at.
    std::map<float, std::filesystem::path> files;

    // Size in canvas units, whichever density is shown.
    Vec2 unitSize() const { return pixelsPerUnit > 0 ? size / pixelsPerUnit : size; }
};

// A typeface by file; the renderer rasterises it.
struct Font {
    std::string name;
    std::filesystem::path path;
};

// The material a UI element is drawn with; none means the default UI material.
// Shared: images that are given the same material draw with the same object.
struct UiMaterial {
    std::string name;
    std::string shader;
    std::map<std::string, Color> colors;
};

// The pixel size of a PNG file from its header; none when it is missing or not a readable picture.
std::optional<Vec2> pictureFileSize(const std::filesystem::path& file);

// The sprite at "<root>/<path>.png", its size read from the file header, with its denser copies
// ("<path>@2x.png"...) in `files`; null when the file is missing or not a readable picture.
std::shared_ptr<Sprite> loadSpriteFile(const std::filesystem::path& root, const std::string& path);
// The font at "<root>/<path>.ttf" (or ".otf"); null when missing.
std::shared_ptr<Font> loadFontFile(const std::filesystem::path& root, const std::string& path);

// Lets resources.get<Sprite>(path) and get<Font>(path) find files under the resource root.
void registerUiLoaders(Resources& resources);

}  // namespace eng
