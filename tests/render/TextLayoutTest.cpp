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

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.IsLoaded()); }

    float WidthOf(const std::string& text) {
        return LayoutText(font, text, TextLabel::Alignment::Left).width;
    }

    // The quads of letters (a space has no ink and no quad): a break drops the spaces at it,
    // and only those.
    static std::size_t Letters(const TextBlock& block) { return block.quads.size(); }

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

    FontFace font{FontFace::GameFonts()};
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
    [](const testing::TestParamInfo<WrapCase>& test) { return test.param.name; });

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
                         [](const testing::TestParamInfo<AlignCase>& test) {
                             return test.param.name;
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

// Fitting a line to a width: as it is when it fits, smaller down to the least scale, then cut
// between graphemes with "…" at the end it reads to, never wider than the width.
struct FitCase {
    const char* name;
    std::string text;
    // The fit width as a share of the text's own width.
    float share;
    bool cut;
};

class FitCases : public TextLayoutTest, public testing::WithParamInterface<FitCase> {
protected:
    static constexpr float MinScale = 0.75f;

    TextBlock Fitted(float width) {
        return LayoutText(
            font, GetParam().text, TextLabel::Alignment::Center,
            TextWrap{.fitWidth = width / font.GetLineHeight(), .minFitScale = MinScale});
    }

    float PlaceOf(char32_t c) {
        const Glyph& glyph = *font.Find(c);
        return glyph.u0 + glyph.v0 * GlyphAtlas::Width;
    }

    static float PlaceOf(const TextQuad& quad) { return quad.u0 + quad.v0 * GlyphAtlas::Width; }
};

TEST_P(FitCases, ShrinkThenCutWithAnEllipsisAndNeverPassTheWidth) {
    const FitCase& fit = GetParam();
    const TextBlock natural = LayoutText(font, fit.text, TextLabel::Alignment::Center);
    const float width = natural.width * fit.share;
    const TextBlock block = Fitted(width);
    EXPECT_LE(block.width, width * 1.0001f);
    EXPECT_EQ(block.lines, 1);
    EXPECT_FLOAT_EQ(block.height, natural.height);
    const float ellipsis = PlaceOf(U'…');
    const auto ellipses = std::ranges::count_if(
        block.quads, [&](const TextQuad& quad) { return PlaceOf(quad) == ellipsis; });
    if (!fit.cut) {
        EXPECT_EQ(ellipses, 0);
        EXPECT_EQ(block.quads.size(), natural.quads.size());
        EXPECT_FLOAT_EQ(block.width, std::min(natural.width, width));
        return;
    }
    ASSERT_EQ(ellipses, 1);
    // Something of the name is kept, and the cut is drawn at the least scale.
    EXPECT_GE(block.quads.size(), 2u);
    EXPECT_LT(block.quads.size(), natural.quads.size() + 1);
    const TextQuad alone = LayoutText(font, "…", TextLabel::Alignment::Center).quads.at(0);
    const TextQuad& drawn = *std::ranges::find_if(
        block.quads, [&](const TextQuad& quad) { return PlaceOf(quad) == ellipsis; });
    EXPECT_NEAR((drawn.top - drawn.bottom) / (alone.top - alone.bottom), MinScale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    TextLayout, FitCases,
    testing::Values(FitCase{"FitsAsItIs", "Alice", 1.5f, false},
                    FitCase{"ShrinksToFit", "Alexandra", 0.9f, false},
                    FitCase{"ShrinksNoFurtherThanTheLeastScale", "Alexandra", 0.76f, false},
                    FitCase{"IsCutPastTheLeastScale", "Alexandra Konstantinopoulou", 0.5f, true},
                    FitCase{"CutsCyrillic", "Дмитрий Константинович", 0.5f, true},
                    FitCase{"CutsChinese", "欧阳娜娜李雷韩梅梅", 0.4f, true},
                    FitCase{"CutsArabic", "عبد الرحمن الحسيني", 0.5f, true},
                    FitCase{"CutsEmoji", "👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽", 0.5f,
                            true}),
    [](const testing::TestParamInfo<FitCase>& test) { return test.param.name; });

TEST_F(TextLayoutTest, AnEllipsisEndsARightToLeftNameOnItsLeft) {
    const std::string name = "عبد الرحمن الحسيني";
    const float width = LayoutText(font, name, TextLabel::Alignment::Center).width / 2;
    const TextBlock block =
        LayoutText(font, name, TextLabel::Alignment::Center,
                   TextWrap{.fitWidth = width / font.GetLineHeight(), .minFitScale = 0.75f});
    const Glyph& ellipsis = *font.Find(U'…');
    const auto leftmost = std::ranges::min_element(
        block.quads, [](const TextQuad& a, const TextQuad& b) { return a.left < b.left; });
    ASSERT_NE(leftmost, block.quads.end());
    EXPECT_EQ(leftmost->u0, ellipsis.u0);
    EXPECT_EQ(leftmost->v0, ellipsis.v0);
}

TEST_F(TextLayoutTest, ACutNeverSplitsAnEmojiFromItsSkinTone) {
    // Each thumb is two glyphs in the emoji font, the hand and its tone: whatever the width, the
    // glyphs kept before the ellipsis come in pairs.
    const std::string thumbs = "👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽";
    const float natural = LayoutText(font, thumbs, TextLabel::Alignment::Center).width;
    ASSERT_EQ(LayoutText(font, thumbs, TextLabel::Alignment::Center).quads.size(), 12u);
    for (float share = 0.2f; share < 0.75f; share += 0.05f) {
        const TextBlock block = LayoutText(
            font, thumbs, TextLabel::Alignment::Center,
            TextWrap{.fitWidth = natural * share / font.GetLineHeight(), .minFitScale = 1.0f});
        EXPECT_EQ((block.quads.size() - 1) % 2, 0u) << "at " << share;
    }
}

TEST_F(TextLayoutTest, ALabelFitsItsLinesOnlyWhenGivenAFitWidth) {
    TextLabel label("text", 40.0f);
    EXPECT_EQ(LabelWrap(label, 300.0f, 0.5f).fitWidth, 0.0f);
    label.fitWidth = 100.0f;
    label.minFitScale = 0.6f;
    // In font sizes, whatever the label is drawn at.
    EXPECT_FLOAT_EQ(LabelWrap(label, 300.0f, 0.5f).fitWidth, 2.5f);
    EXPECT_FLOAT_EQ(LabelWrap(label, 300.0f, 0.5f).minFitScale, 0.6f);
}
