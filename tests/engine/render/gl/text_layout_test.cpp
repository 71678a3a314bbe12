// Text layout: line breaks, wrapping (words and CJK), alignment in the box.
#include "engine/render/gl/text_layout.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

// Every character 10 px wide; lines 10 px high with the baseline 8 px down.
class Mono : public FontMetrics {
public:
    float advance(char32_t) const override { return 10; }
    float ascent() const override { return 8; }
    float descent() const override { return -2; }
    float lineGap() const override { return 0; }
};

// The glyphs of each line as a string, from their baselines.
std::vector<std::string> lines(const std::vector<PlacedGlyph>& glyphs) {
    std::vector<std::string> out;
    float baseline = -1e9f;
    for (auto& g : glyphs) {
        if (g.baseline != baseline) out.emplace_back(), baseline = g.baseline;
        out.back() += g.cp < 0x80 ? static_cast<char>(g.cp) : '#';
    }
    return out;
}

}  // namespace

TEST(TextLayout, BreaksAtNewlinesAndWrapsBeforeWordsThatPassTheWidth) {
    Mono font;
    TextLayout layout;
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> want;
    } cases[] = {
        {"one two three", 200, true, {"onetwothree"}},
        {"one two three", 75, true, {"onetwo", "three"}},
        {"one two three", 75, false, {"onetwothree"}},
        {"a\nb\r\nc", 200, false, {"a", "b", "c"}},
        {"abcdefgh", 35, true, {"abc", "def", "gh"}},  // a word wider than the box breaks anywhere
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 25, true, {"##", "##"}},  // CJK needs no spaces
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines(layout.layout(c.text, font, {c.width, 100}, TextAnchor::UpperLeft, c.wrap)), c.want)
            << c.text << " in " << c.width;
    }
    // Blank lines still take their height.
    layout.layout("a\n\nb", font, {100, 100}, TextAnchor::UpperLeft, false);
    EXPECT_EQ(layout.lineCount(), 3);
}

TEST(TextLayout, AlignsEachLineAndTheBlockInTheBox) {
    Mono font;
    TextLayout layout;
    // Box 100 x 50; two lines "ab" (20 px) and "abcd" (40 px); block height 10 + 10 = 20.
    struct Case {
        TextAnchor anchor;
        float firstX, secondX, firstBaseline;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0, 8},
        {TextAnchor::MiddleCenter, 40, 30, 15 + 8},
        {TextAnchor::LowerRight, 80, 60, 30 + 8},
    };
    for (const auto& c : cases) {
        const auto& g = layout.layout("ab\nabcd", font, {100, 50}, c.anchor, false);
        ASSERT_EQ(g.size(), 6u);
        EXPECT_FLOAT_EQ(g[0].x, c.firstX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(g[2].x, c.secondX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(g[0].baseline, c.firstBaseline) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(g[2].baseline, c.firstBaseline + 10) << static_cast<int>(c.anchor);
    }
    // Trailing spaces do not push a right-aligned line off its edge.
    const auto& g = layout.layout("ab  ", font, {100, 50}, TextAnchor::UpperRight, false);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FLOAT_EQ(g[0].x, 80);
}
