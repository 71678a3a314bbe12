// Glyph rasterising and atlas packing.
#include "engine/render/gl/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng::gl {

// Turns characters into rectangles of atlas textures that text drawing can sample. A FontLibrary
// reads a font file once per path and hands out one FontAtlas per pixel size, and those atlases
// share the loaded FontFile. An atlas answers from its glyph cache; on a miss it rasterises into a
// scratch bitmap, reserves room on its newest page and uploads the pixels there. Even measuring
// text can therefore create textures, so a GL context must be current. When the context is lost,
// forget() has to run before the atlases are used again.
struct FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {
// An empty border on each side of a glyph, so linear filtering at its edge does not pick up a
// neighbour. Two glyphs side by side end up two texels apart.
constexpr int kPad = 1;
}

FontAtlas::FontAtlas(std::shared_ptr<FontFile> file, int pixelSize) : file_(std::move(file)), pixelSize_(pixelSize) {
    // Font units to pixels, by the em square: with 1000 units per em at 32 pixels the scale is
    // 0.032, and an ascent of 800 units becomes 25.6 pixels.
    scale_ = stbtt_ScaleForMappingEmToPixels(&file_->info, static_cast<float>(pixelSize));
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&file_->info, &a, &d, &g);
    ascent_ = static_cast<float>(a) * scale_;
    descent_ = static_cast<float>(d) * scale_;
    lineGap_ = static_cast<float>(g) * scale_;
    // Room for a few dozen glyphs a page: small text, most of it, takes a quarter of what a
    // 512-pixel page would; a full page starts another.
    pageSize_ = pixelSize > 96 ? 1024 : pixelSize > 32 ? 512 : 256;
}

FontAtlas::~FontAtlas() {
    // Needs the context that made the pages. After forget() the list is empty, so names from a
    // lost context are not deleted in a new one.
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
}

bool FontAtlas::hasGlyph(char32_t cp) const { return stbtt_FindGlyphIndex(&file_->info, static_cast<int>(cp)) != 0; }

// Measuring an unseen character bakes it, so the glyph is already in the atlas when the text is
// drawn.
float FontAtlas::advance(char32_t cp) const { return const_cast<FontAtlas*>(this)->glyph(cp).advance; }

const Glyph& FontAtlas::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    // The map keeps references to its elements valid as it grows, so a returned glyph can be held
    // until forget() clears the map.
    return glyphs_.emplace(cp, bake(cp)).first->second;
}

void FontAtlas::forget() {
    pages_.clear();
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
    boxBaked_ = false;
    // The shared box names a texture too, so it has to go with the pages. The font data and the
    // metrics do not depend on the context and stay.
    box_ = {};
}

void FontAtlas::newPage() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Uploads cover only the glyphs themselves, so the borders between them stay as they are here
    // and must start at zero.
    std::vector<unsigned char> zero(static_cast<size_t>(pageSize_) * pageSize_, 0);
    GLint align = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, pageSize_, pageSize_, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, align);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(t);
    // Packing goes on at the top of the new page; room left on earlier pages is not used again.
    penX_ = penY_ = rowHeight_ = 0;
}

bool FontAtlas::place(int w, int h, int& x, int& y) {
    // Refuses what would not fit even on an empty page, before a page is created for it.
    if (w + 2 * kPad > pageSize_ || h + 2 * kPad > pageSize_) return false;
    if (pages_.empty()) newPage();
    // On a 256-pixel page with the pen at 240, a glyph 20 wide needs 22 and would end at 262, so
    // it starts a new row below the tallest glyph of this one.
    if (penX_ + w + 2 * kPad > pageSize_) {
        penX_ = 0;
        penY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (penY_ + h + 2 * kPad > pageSize_) newPage();
    x = penX_ + kPad;
    y = penY_ + kPad;
    penX_ += w + 2 * kPad;
    rowHeight_ = std::max(rowHeight_, h + 2 * kPad);
    return true;
}

Glyph FontAtlas::bake(char32_t cp) {
    const stbtt_fontinfo* info = &file_->info;
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
    Glyph g;
    int w = 0, h = 0, ox = 0, oy = 0;
    // Space and control characters do not get the box, even when the font lacks them.
    const bool missing = index == 0 && cp > 0x20;
    if (missing) {
        // Missing: a hollow box, shared by every missing character of this atlas.
        if (boxBaked_) return box_;
        boxBaked_ = true;
        const float em = static_cast<float>(pixelSize_);
        w = std::max(3, static_cast<int>(std::lround(em * 0.5f)));
        h = std::max(4, static_cast<int>(std::lround(em * 0.7f)));
        const int line = std::max(1, pixelSize_ / 14);
        bitmap_.assign(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < line || y < line || x >= w - line || y >= h - line)
                    bitmap_[static_cast<size_t>(y) * w + x] = 255;
        ox = std::max(1, static_cast<int>(em * 0.05f));
        oy = -h;
        g.advance = static_cast<float>(w + 2 * ox);
    } else {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info, index, &adv, &lsb);
        g.advance = static_cast<float>(adv) * scale_;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(info, index, scale_, scale_, &x0, &y0, &x1, &y1);
        w = x1 - x0, h = y1 - y0, ox = x0, oy = y0;
        // Characters such as the space have an advance but no bitmap; they take no atlas room and
        // keep texture 0.
        if (w <= 0 || h <= 0) return g;
        bitmap_.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(info, bitmap_.data(), w, h, w, scale_, scale_, index);
    }
    int px = 0, py = 0;
    // A glyph too large for a page still moves the pen by its advance but draws nothing.
    if (!place(w, h, px, py)) return g;
    glBindTexture(GL_TEXTURE_2D, pages_.back());
    GLint align = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
    // The bitmap's rows are packed without gaps. With an alignment of 4, a glyph 5 wide would be
    // read 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, align);
    const float s = 1.0f / static_cast<float>(pageSize_);
    g.x0 = static_cast<float>(ox), g.y0 = static_cast<float>(oy);
    g.x1 = static_cast<float>(ox + w), g.y1 = static_cast<float>(oy + h);
    g.u0 = static_cast<float>(px) * s, g.v0 = static_cast<float>(py) * s;
    g.u1 = static_cast<float>(px + w) * s, g.v1 = static_cast<float>(py + h) * s;
    g.texture = pages_.back();
    if (missing) box_ = g;
    return g;
}

struct FontLibrary::Entry {
    std::shared_ptr<FontFile> file;  // null: unreadable
    std::map<int, std::unique_ptr<FontAtlas>> atlases;
};

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

void FontLibrary::forget() {
    for (auto& [path, entry] : fonts_)
        for (auto& [size, atlas] : entry->atlases) atlas->forget();
}

FontAtlas* FontLibrary::atlas(const std::filesystem::path& path, int pixelSize) {
    // Keyed by the path as given, so two spellings of one path load the font twice.
    auto it = fonts_.find(path.native());
    if (it == fonts_.end()) {
        auto entry = std::make_unique<Entry>();
        std::ifstream in(path, std::ios::binary);
        auto file = std::make_shared<FontFile>();
        // stb_truetype keeps a pointer into these bytes, so they must be complete before
        // stbtt_InitFont and stay unchanged while the font is in use. Moving the shared pointer
        // below does not move them.
        file->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = file->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(file->data.data(), 0);
        if (offset >= 0 && stbtt_InitFont(&file->info, file->data.data(), offset))
            entry->file = std::move(file);
        else
            Log::warning("cannot read the font " + path.string());
        // A failed font is stored as well, with a null file, so later calls return null without
        // reading the disk or warning again.
        it = fonts_.emplace(path.native(), std::move(entry)).first;
    }
    Entry& e = *it->second;
    if (!e.file) return nullptr;
    // Clamped before the lookup, so sizes 256 and 300 share one atlas.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = e.atlases[pixelSize];
    if (!slot) slot = std::make_unique<FontAtlas>(e.file, pixelSize);
    return slot.get();
}

}  // namespace eng::gl
