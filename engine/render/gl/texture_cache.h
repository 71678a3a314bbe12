// Textures by file path (PNG and other formats stb_image reads), plus a 1x1 white texture.
#pragma once

#include <GLES3/gl3.h>

#include <filesystem>
#include <string>
#include <unordered_map>

namespace eng::gl {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;  // zero when the file could not be read (then id is the white texture)
};

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The 1x1 white texture that colour-only images and untextured surfaces sample.
    const Texture& white();
    // Loaded on first use and kept. A file that cannot be read warns once and gives the white
    // texture (with zero size). Mipmapped textures start at `mipBase` (0 full size, 1 half...).
    const Texture& get(const std::string& path, bool mipmapped = false, int mipBase = 0);
    // A material or particle texture by resource name: as given when it is a readable file,
    // otherwise under `root`, with ".png" added when the name has no extension.
    const Texture& byName(const std::string& name, const std::filesystem::path& root, int mipBase);
    // The context is gone: the names are dropped, not deleted; files are read again when next used.
    void forget();

private:
    struct Entry {
        Texture texture;
        int mipBase = -1;  // -1: not mipmapped
    };
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, std::string> resolved_;
    Texture white_;
};

}  // namespace eng::gl
