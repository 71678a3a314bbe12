// Texture loading and caching.
#include "engine/render/gl/texture_cache.h"

#include <system_error>

#include "engine/core/log.h"

// A private copy of the decoder, so it never clashes with another library's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
// Only GCC has this warning; clang would warn about the unknown name instead.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace eng::gl {

namespace {
// Acts on whichever texture is bound, so bind first. Clamping keeps filtering at one edge from
// mixing in the opposite edge.
void setSampling(bool mipmapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

// Entries that failed to load share the white texture's name, so they are skipped and that name is
// deleted once, at the end.
TextureCache::~TextureCache() {
    for (auto& [path, e] : textures_)
        if (e.texture.id && e.texture.id != white_.id) glDeleteTextures(1, &e.texture.id);
    if (white_.id) glDeleteTextures(1, &white_.id);
}

// Created on the first call, which also leaves it bound on the active texture unit.
const Texture& TextureCache::white() {
    if (!white_.id) {
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_.id);
        glBindTexture(GL_TEXTURE_2D, white_.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        setSampling(false);
        white_.width = white_.height = 1;
    }
    return white_;
}

// Deleting old names could hit textures of a new context that reuses the numbers. Resolved paths
// stay, as they do not depend on the context.
void TextureCache::forget() {
    textures_.clear();
    white_ = {};
}

// Whether a texture is mipmapped is settled by the first load; later calls can only move its base
// level. The reference stays valid while other textures are added, until forget().
const Texture& TextureCache::get(const std::string& path, bool mipmapped, int mipBase) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        Entry& e = it->second;
        if (mipmapped && e.mipBase >= 0 && e.mipBase != mipBase && e.texture.width > 0) {
            glBindTexture(GL_TEXTURE_2D, e.texture.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mipBase);
            e.mipBase = mipBase;
        }
        return e.texture;
    }
    // The entry is made before loading, so a failure is remembered too and the file is not tried
    // again on each draw.
    Entry& e = textures_[path];
    int w = 0, h = 0, n = 0;
    // GL reads rows from the bottom up; uv (0, 0) is the picture's bottom left.
    stbi_set_flip_vertically_on_load(1);
    // Asking for 4 channels makes the data match the GL_RGBA upload whatever the file holds.
    unsigned char* data = path.empty() ? nullptr : stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (!path.empty()) Log::warning("cannot read the texture " + path);
        e.texture = {white().id, 0, 0};
        return e.texture;
    }
    GLint align = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
    // Rows are packed tightly: with an alignment of 8, a 3 pixel row of 12 bytes would be read as
    // 16. The caller's value is put back afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &e.texture.id);
    glBindTexture(GL_TEXTURE_2D, e.texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, align);
    stbi_image_free(data);
    setSampling(mipmapped);
    if (mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Sampling starts at this level: with mipBase 1 a 1024 pixel texture is used at 512.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mipBase);
        e.mipBase = mipBase;
    }
    e.texture.width = w;
    e.texture.height = h;
    return e.texture;
}

// Each name is looked up on disk once and its path kept, even across forget(), so a file added
// later under another matching path is not noticed.
const Texture& TextureCache::byName(const std::string& name, const std::filesystem::path& root, int mipBase) {
    auto it = resolved_.find(name);
    if (it == resolved_.end()) {
        std::error_code ec;
        std::filesystem::path p(name);
        std::string found;
        // With the error code, a failed check counts as "not a file" instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) {
            found = p.string();
        } else {
            std::filesystem::path under = root / p;
            if (!under.has_extension()) under += ".png";
            found = under.string();
        }
        it = resolved_.emplace(name, std::move(found)).first;
    }
    return get(it->second, true, mipBase);
}

}  // namespace eng::gl
