// Lays text out in a box: lines from newlines and word wrapping, then alignment.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/rect.h"

namespace eng {

// What layout needs to know about a font at one pixel size.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Pen advance of a code point, in pixels.
    virtual float advance(char32_t cp) const = 0;
    // Above the baseline (positive) and below it (negative), in pixels.
    virtual float ascent() const = 0;
    virtual float descent() const = 0;
    virtual float lineGap() const = 0;
    float lineHeight() const { return ascent() - descent() + lineGap(); }
};

// A glyph's pen position from the top left of the box, y down to its baseline.
struct PlacedGlyph {
    char32_t cp = 0;
    float x = 0;
    float baseline = 0;
};

// Keeps its buffers between calls, so laying out every frame does not allocate once warm.
class TextLayout {
public:
    // Lines break at '\n' and, with `wrap`, before a word (or a CJK character) that would pass
    // the box's width; a word wider than the box breaks where it must. Text that does not fit the
    // height overflows the box by the alignment's side rather than being cut.
    // The result holds every visible glyph (no spaces or control characters).
    const std::vector<PlacedGlyph>& layout(std::string_view text, const FontMetrics& font, Vec2 box,
                                           TextAnchor alignment, bool wrap);
    // Lines of the last layout.
    int lineCount() const { return static_cast<int>(lines_.size()); }

private:
    struct Line {
        size_t begin, end;  // into cps_
        float width;
    };
    std::vector<char32_t> cps_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
};

// Whether a line may break before this character without a space (CJK scripts).
bool breaksAnywhere(char32_t cp);

}  // namespace eng
