// Glyph atlases: a TrueType font rasterised at one pixel size, glyph by glyph as text needs them.
#pragma once

#include <GLES3/gl3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/text_layout.h"

namespace eng::gl {

struct Glyph {
    float advance = 0;
    // The bitmap's box from the pen position, y down from the baseline, in pixels.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Its place in the atlas page.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    GLuint texture = 0;  // 0 for glyphs with nothing to draw
};

struct FontFile;

// Pages are single-channel textures filled row by row; a full page starts another. Characters
// the font lacks draw as a hollow box.
class FontAtlas : public FontMetrics {
public:
    FontAtlas(std::shared_ptr<FontFile> file, int pixelSize);
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    const Glyph& glyph(char32_t cp);
    float advance(char32_t cp) const override;
    float ascent() const override { return ascent_; }
    float descent() const override { return descent_; }
    float lineGap() const override { return lineGap_; }
    int pixelSize() const { return pixelSize_; }
    size_t pageCount() const { return pages_.size(); }
    // Whether the font has its own glyph for the character.
    bool hasGlyph(char32_t cp) const;
    // The context is gone: pages are dropped without deleting them and glyphs baked again as
    // text needs them.
    void forget();

private:
    Glyph bake(char32_t cp);
    bool place(int w, int h, int& x, int& y);
    void newPage();

    std::shared_ptr<FontFile> file_;
    int pixelSize_;
    float scale_ = 1;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int pageSize_ = 512;
    std::vector<GLuint> pages_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    // Mutable: FontMetrics::advance is const but bakes on first sight.
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<unsigned char> bitmap_;
    bool boxBaked_ = false;
    Glyph box_;
};

// Fonts by file, and their atlases by pixel size.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    // Null when the file cannot be read or is not a font (warned once).
    FontAtlas* atlas(const std::filesystem::path& file, int pixelSize);
    // Every atlas forgets its pages (see FontAtlas::forget).
    void forget();

private:
    struct Entry;
    std::unordered_map<std::string, std::unique_ptr<Entry>> fonts_;
};

}  // namespace eng::gl
