// UTF-8 decoding.
#include "engine/render/gl/utf8.h"

namespace eng {

// The lead byte's high bits give the number of continuation bytes and the smallest value that
// length may carry; `i` passes the whole sequence only after every check.
char32_t nextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacementChar;
    }
    // The last byte needed is at i + extra: with i = 1, extra = 2 and size 3, it is cut off.
    if (i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return kReplacementChar;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacementChar;
        }
        // E2 82 AC builds 0x2, 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacementChar;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace eng
