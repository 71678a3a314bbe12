// UTF-8 decoding: valid sequences of every length, and malformed input that must not stall.
#include "engine/render/gl/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {
// Walks a string by handing nextCodePoint an index that it moves forward, and gathers the results
// for comparison with a table of byte sequences. The loop ends only if each call advances the
// index, so a decoder that consumed nothing on bad input would never return here.
std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(nextCodePoint(s, i));
    return out;
}
}  // namespace

TEST(Utf8, DecodesEveryLengthAndReplacesMalformedBytesOneAtATime) {
    const char32_t R = kReplacementChar;
    struct Case {
        const char* name;
        std::string bytes;
        // One replacement stands for one rejected byte: E4 BD at the end gives two, while E4
        // before "ab" gives one and keeps both letters.
        std::vector<char32_t> want;
    } cases[] = {
        {"ascii", "Hi!", {'H', 'i', '!'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes (CJK)", "\xE4\xBD\xA0\xE5\xA5\xBD", {0x4F60, 0x597D}},
        {"four bytes", "\xF0\x9F\x8E\x88", {0x1F388}},
        {"stray continuation",
         "a\x80"
         "b",
         {'a', R, 'b'}},
        {"truncated at the end", "a\xE4\xBD", {'a', R, R}},
        {"continuation missing",
         "\xE4"
         "ab",
         {R, 'a', 'b'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead",
         "\xFF"
         "x",
         {R, 'x'}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.want) << c.name;
}
