// Text layout in a box.
#include "engine/render/gl/text_layout.h"

#include "engine/render/gl/utf8.h"

namespace eng {

bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

namespace {
bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }
}  // namespace

const std::vector<PlacedGlyph>& TextLayout::layout(std::string_view text, const FontMetrics& font, Vec2 box,
                                                   TextAnchor alignment, bool wrap) {
    cps_.clear();
    advances_.clear();
    lines_.clear();
    glyphs_.clear();
    for (size_t i = 0; i < text.size();) {
        char32_t cp = nextCodePoint(text, i);
        if (cp == '\r') continue;
        cps_.push_back(cp);
        advances_.push_back(cp == '\n' || cp < 0x20 ? 0.0f : (cp == '\t' ? font.advance(' ') * 4 : font.advance(cp)));
    }

    // Width of [b, e) without trailing spaces.
    auto widthOf = [&](size_t b, size_t e) {
        while (e > b && isSpace(cps_[e - 1])) --e;
        float w = 0;
        for (size_t k = b; k < e; ++k) w += advances_[k];
        return w;
    };

    const float maxWidth = box.x;
    size_t lineStart = 0;
    float width = 0;
    size_t lastBreak = SIZE_MAX;  // index where the next line would start
    for (size_t k = 0; k < cps_.size(); ++k) {
        char32_t cp = cps_[k];
        if (cp == '\n') {
            lines_.push_back({lineStart, k, widthOf(lineStart, k)});
            lineStart = k + 1;
            width = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        if (wrap && !isSpace(cp) && k > lineStart && width + advances_[k] > maxWidth + 0.01f) {
            // A CJK character may start the next line itself; otherwise the last space or CJK
            // character before it marks the break, and a lone long word breaks where it must.
            size_t next = breaksAnywhere(cp) || lastBreak == SIZE_MAX || lastBreak <= lineStart ? k : lastBreak;
            lines_.push_back({lineStart, next, widthOf(lineStart, next)});
            // Spaces at the start of a wrapped line are dropped.
            while (next < cps_.size() && isSpace(cps_[next])) ++next;
            lineStart = next;
            width = 0;
            for (size_t j = lineStart; j < k; ++j) width += advances_[j];
            lastBreak = SIZE_MAX;
        }
        if (isSpace(cp) || breaksAnywhere(cp)) lastBreak = k + 1;
        width += advances_[k];
    }
    lines_.push_back({lineStart, cps_.size(), widthOf(lineStart, cps_.size())});

    const float lineHeight = font.lineHeight();
    const float blockHeight = static_cast<float>(lines_.size() - 1) * lineHeight + (font.ascent() - font.descent());
    const float top = (box.y - blockHeight) * verticalFactorFromTop(alignment);
    const float hf = horizontalFactor(alignment);
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float x = (maxWidth - line.width) * hf;
        const float baseline = top + font.ascent() + static_cast<float>(l) * lineHeight;
        for (size_t k = line.begin; k < line.end; ++k) {
            char32_t cp = cps_[k];
            if (cp > 0x20 && cp != 0x3000 && cp != 0x7F) glyphs_.push_back({cp, x, baseline});
            x += advances_[k];
        }
    }
    return glyphs_;
}

}  // namespace eng
