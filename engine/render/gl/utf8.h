// UTF-8 decoding, one code point at a time, without allocating.
#pragma once

#include <cstddef>
#include <string_view>

namespace eng {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at `i` and moves `i` past it. Malformed or truncated
// sequences, overlong forms, surrogates and values above U+10FFFF give U+FFFD and skip one byte,
// so decoding always makes progress. Call only while i < text.size().
char32_t nextCodePoint(std::string_view text, size_t& i);

}  // namespace eng
