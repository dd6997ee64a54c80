// Wrapped text laid out with the game's real font: lines break at spaces and fit the width, a word
// longer than a line breaks between its characters, small capitals and alignment hold on every
// line, and authored line breaks stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"

namespace {

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.IsLoaded()); }

    float WidthOf(const std::string& text) const {
        return LayoutText(font, text, TextLabel::Alignment::Left).width;
    }

    // The quads that are not spaces: a break drops the spaces at it, and only those.
    std::size_t Letters(const TextBlock& block) const {
        const Glyph& space = *font.Find(U' ');
        return static_cast<std::size_t>(std::ranges::count_if(block.quads, [&](const TextQuad& q) {
            return q.right - q.left != space.right - space.left ||
                   q.top - q.bottom != space.top - space.bottom;
        }));
    }

    // The quads of each line from the top, told apart by where their glyphs sit.
    std::vector<std::vector<TextQuad>> LinesOf(const TextBlock& block) const {
        std::vector<std::vector<TextQuad>> lines;
        float lineHeight = font.GetLineHeight();
        for (const TextQuad& quad : block.quads) {
            // Every line's baseline lies a whole number of pitches below the first one.
            float fromTop = block.height / 2 - font.GetAscent() - quad.bottom;
            auto line =
                static_cast<std::size_t>(std::max(0.0f, (fromTop + lineHeight / 2)) / lineHeight);
            if (lines.size() <= line) {
                lines.resize(line + 1);
            }
            lines[line].push_back(quad);
        }
        return lines;
    }

    FontFace font{FontFile};
};

struct WrapCase {
    const char* name;
    std::string text;
    // The width allowed, as the width of this text unwrapped (plus a pixel of slack).
    std::string fitting;
    int lines;
};

class WrapCases : public TextLayoutTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(WrapCases, BreakIntoLinesNoWiderThanTheWidthAndKeepEveryGlyph) {
    const WrapCase& wrap = GetParam();
    float maxWidth = WidthOf(wrap.fitting) + 1.0f;
    TextBlock block =
        LayoutText(font, wrap.text, TextLabel::Alignment::Center, TextWrap{.maxWidth = maxWidth});
    TextBlock unwrapped = LayoutText(font, wrap.text, TextLabel::Alignment::Center);
    EXPECT_EQ(block.lines, wrap.lines);
    EXPECT_LE(block.width, maxWidth);
    EXPECT_EQ(Letters(block), Letters(unwrapped));
    EXPECT_FLOAT_EQ(block.height, font.GetLineHeight() * static_cast<float>(wrap.lines));
    // Ink may pass the pen's advance by a few pixels of bearing and atlas padding, no more.
    constexpr float Bearing = 4.0f;
    for (const TextQuad& quad : block.quads) {
        EXPECT_GE(quad.left, -maxWidth / 2 - Bearing);
        EXPECT_LE(quad.right, maxWidth / 2 + Bearing);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TextLayout, WrapCases,
    testing::Values(
        WrapCase{"FitsOnOneLine", "roll the dice", "roll the dice", 1},
        WrapCase{"BreaksAtTheLastSpaceThatFits", "roll the dice twice", "roll the dice", 2},
        WrapCase{"OneWordALine", "bank bank bank", "bank", 3},
        WrapCase{"ManySpacesMakeOneBreak", "bank     bank", "bank", 2},
        WrapCase{"ALongWordBreaksBetweenItsLetters", "abcdefghijklmnopqrstuvwxyz", "abcdefghij", 3},
        WrapCase{"AuthoredBreaksStay", "one two\nthree\n\nfour", "one two three", 4},
        WrapCase{"SmallCapsAreMeasuredAsDrawn", "<smallcaps>quinbo quinbo</smallcaps>",
                 "<smallcaps>quinbo</smallcaps>", 2}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST_F(TextLayoutTest, SmallCapitalsCarryOnAfterABreak) {
    std::string text = "<smallcaps>quinbo quinbo</smallcaps>";
    TextBlock block = LayoutText(font, text, TextLabel::Alignment::Center,
                                 TextWrap{.maxWidth = WidthOf("<smallcaps>quinbo</smallcaps>")});
    std::vector<std::vector<TextQuad>> lines = LinesOf(block);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), lines[1].size());
    for (std::size_t i = 0; i < lines[0].size(); ++i) {
        EXPECT_FLOAT_EQ(lines[1][i].top - lines[1][i].bottom, lines[0][i].top - lines[0][i].bottom)
            << "glyph " << i;
    }
}

struct AlignCase {
    TextLabel::Alignment alignment;
    const char* name;
};

class AlignCases : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

// "aaa aaa" over "aaa": the same letters on each line, so their ink edges line up exactly where
// the alignment puts them, which a space left at the end of the first line would spoil.
TEST_P(AlignCases, HoldOnEveryWrappedLine) {
    TextBlock block = LayoutText(font, "aaa aaa aaa", GetParam().alignment,
                                 TextWrap{.maxWidth = WidthOf("aaa aaa") + 1.0f});
    std::vector<std::vector<TextQuad>> lines = LinesOf(block);
    ASSERT_EQ(lines.size(), 2u);
    auto left = [](const std::vector<TextQuad>& line) { return line.front().left; };
    auto right = [](const std::vector<TextQuad>& line) { return line.back().right; };
    switch (GetParam().alignment) {
        case TextLabel::Alignment::Left:
            EXPECT_FLOAT_EQ(left(lines[1]), left(lines[0]));
            break;
        case TextLabel::Alignment::Right:
            EXPECT_FLOAT_EQ(right(lines[1]), right(lines[0]));
            break;
        case TextLabel::Alignment::Center:
            EXPECT_NEAR(left(lines[1]) + right(lines[1]), left(lines[0]) + right(lines[0]), 1e-3f);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(TextLayout, AlignCases,
                         testing::Values(AlignCase{TextLabel::Alignment::Left, "Left"},
                                         AlignCase{TextLabel::Alignment::Center, "Center"},
                                         AlignCase{TextLabel::Alignment::Right, "Right"}),
                         [](const testing::TestParamInfo<AlignCase>& info) {
                             return info.param.name;
                         });

TEST_F(TextLayoutTest, LineSpacingSetsTheDistanceBetweenBaselines) {
    TextBlock block = LayoutText(font, "one\ntwo\nthree", TextLabel::Alignment::Center,
                                 TextWrap{.maxWidth = 0.0f, .lineSpacing = 1.5f});
    EXPECT_EQ(block.lines, 3);
    EXPECT_FLOAT_EQ(block.height, font.GetLineHeight() * (1.0f + 2 * 1.5f));
}

TEST_F(TextLayoutTest, ALabelWrapsOnlyWhenAskedAndInsideItsWidth) {
    TextLabel label("text", 40.0f);
    label.lineSpacing = 1.25f;
    EXPECT_EQ(LabelWrap(label, 300.0f, 0.5f).maxWidth, 0.0f);
    EXPECT_EQ(LabelWrap(label, 300.0f, 0.5f).lineSpacing, 1.25f);
    label.wrap = true;
    EXPECT_FLOAT_EQ(LabelWrap(label, 300.0f, 0.5f).maxWidth, 600.0f);
    EXPECT_EQ(LabelWrap(label, 0.0f, 0.5f).maxWidth, 0.0f);
}

}  // namespace
