// Assets the UI draws with: sprites (a picture file and its size), fonts and UI materials.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {

class Resources;

// A picture for images. The renderer loads the texture from texturePath later; the UI only needs
// the size (native size, nine-slice borders).
struct Sprite {
    std::string name;
    Vec2 size{0, 0};                    // pixels
    Vec4 border{0, 0, 0, 0};            // left, bottom, right, top, in pixels; zero: no nine-slice
    // The picture's pixels per canvas unit: 2 for one made at twice the layout's density. A sliced
    // image draws its borders at border / pixelsPerUnit canvas units.
    float pixelsPerUnit = 1.0f;
    Vec2 pivot{0.5f, 0.5f};             // normalised
    std::filesystem::path texturePath;  // empty for sprites made in code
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

// The sprite at "<root>/<path>.png", its size read from the file header; null when the file is
// missing or not a readable picture.
std::shared_ptr<Sprite> loadSpriteFile(const std::filesystem::path& root, const std::string& path);
// The font at "<root>/<path>.ttf" (or ".otf"); null when missing.
std::shared_ptr<Font> loadFontFile(const std::filesystem::path& root, const std::string& path);

// Lets resources.get<Sprite>(path) and get<Font>(path) find files under the resource root.
void registerUiLoaders(Resources& resources);

}  // namespace eng
