// Names in other scripts shaped in the game's real font chain: each script is drawn by the font
// that has it, with no missing glyph; Hebrew and Arabic read right to left, also inside a
// left-to-right line; Arabic letters take their joined forms; small capitals are those of the
// script; the fallback fonts are read only once a text needs them, and a missing one shows boxes
// and says so once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"

namespace {

// Positions in the font chain, as ShapedGlyph::font and IsFontOpen count them. They have to follow
// the order of FontFace::GameFonts().
constexpr int DejaVu = 0;
constexpr int DroidFallback = 1;
constexpr int Symbola = 2;

// Gives each code point a 1.0 of its own, so the vector is as long as the text.
StyledLine Plain(const std::u32string& text) {
    return {text, std::vector<float>(text.size(), 1.0f)};
}

// Encodes code points as UTF-8, so that one literal in a case can feed both Shape, which takes
// code points, and LayoutText, which takes bytes. The input has to be valid code points.
std::string Utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // The number of bytes after the lead byte. U+674E needs 2: the lead is 0xE0 | 6 = 0xE6,
        // and the loop adds 0x9D and 0x8E, six bits each from the top.
        const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        // Indexed by extra, which is at least 1 here, so the first entry is only a filler.
        constexpr unsigned char Lead[] = {0x00, 0xC0, 0xE0, 0xF0};
        out += static_cast<char>(Lead[extra] | (c >> (6 * extra)));
        for (int i = extra - 1; i >= 0; --i) {
            out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
        }
    }
    return out;
}

// The quads of a block from left to right, each named by the glyph whose atlas place it shows.
std::vector<float> PlacesLeftToRight(const TextBlock& block) {
    // Sorted as a copy because the block is const. Sorting by left edge gives the order on screen,
    // which is what the right-to-left checks need.
    std::vector<TextQuad> quads = block.quads;
    std::ranges::sort(quads, [](const TextQuad& a, const TextQuad& b) { return a.left < b.left; });
    std::vector<float> places;
    for (const TextQuad& quad : quads) {
        places.push_back(quad.u0 + quad.v0 * GlyphAtlas::Width);
    }
    return places;
}

// Folds a glyph's atlas corner into one number. It must stay the same formula as in
// PlacesLeftToRight, since the tests compare the two results for exact equality.
float PlaceOf(const Glyph& glyph) {
    return glyph.u0 + glyph.v0 * GlyphAtlas::Width;
}

// One font and one direction are expected for the whole text, so a case cannot mix scripts from
// different fonts. Each character but the space must also draw exactly one quad, which rules out
// combining marks.
struct ScriptCase {
    const char* name;
    std::u32string text;
    int font;
    bool rightToLeft;
};

class ScriptCases : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptCases, AreDrawnByTheFontThatHasThemInTheirDirection) {
    const ScriptCase& script = GetParam();
    FontFace font(FontFace::GameFonts());
    ASSERT_TRUE(font.IsLoaded());
    const ShapedLine& shaped = *font.Shape(Plain(script.text));
    ASSERT_FALSE(shaped.glyphs.empty());
    for (const ShapedGlyph& glyph : shaped.glyphs) {
        // Glyph 0 is the missing glyph in TrueType and OpenType fonts.
        EXPECT_NE(glyph.id, 0u) << "a missing glyph";
        EXPECT_EQ(glyph.font, script.font);
    }
    for (const ShapedCluster& cluster : shaped.clusters) {
        // In the Unicode bidirectional algorithm an odd embedding level means right to left: plain
        // Latin is at level 0, Hebrew in a right-to-left line at 1.
        EXPECT_EQ(cluster.level % 2 == 1, script.rightToLeft);
    }
    // Every character has ink of its own here.
    const TextBlock block = LayoutText(font, Utf8(script.text), TextLabel::Alignment::Center);
    // The text holds code points, so its size counts characters, emoji included. "Łukasz Dvořák"
    // has 13 with one space, which makes 12 quads.
    EXPECT_EQ(block.quads.size(),
              script.text.size() - static_cast<std::size_t>(std::ranges::count(script.text, U' ')));
}

INSTANTIATE_TEST_SUITE_P(
    TextShaping, ScriptCases,
    testing::Values(ScriptCase{"LatinExtended", U"Łukasz Dvořák", DejaVu, false},
                    ScriptCase{"Greek", U"Γιώργος", DejaVu, false},
                    ScriptCase{"Cyrillic", U"Дмитрий", DejaVu, false},
                    ScriptCase{"Hebrew", U"דוד", DejaVu, true},
                    ScriptCase{"Arabic", U"محمد", DejaVu, true},
                    ScriptCase{"Chinese", U"李雷", DroidFallback, false},
                    ScriptCase{"Japanese", U"さくら", DroidFallback, false},
                    ScriptCase{"Emoji", U"👍🎲", Symbola, false}),
    [](const testing::TestParamInfo<ScriptCase>& test) { return test.param.name; });

TEST(TextShaping, ANameInEveryScriptHasNoMissingGlyphAndNoQuestionMark) {
    FontFace font(FontFace::GameFonts());
    const std::u32string name = U"Дмитрий 李雷 Łukasz";
    const ShapedLine& shaped = *font.Shape(Plain(name));
    // The same name as above, in UTF-8; the two literals must be changed together, because the
    // quad count below is taken from the other one.
    const TextBlock block = LayoutText(font, "Дмитрий 李雷 Łukasz", TextLabel::Alignment::Center);
    const float question = PlaceOf(*font.Find(U'?'));
    // U+007F is a control character with no picture of its own, so looking it up yields the place
    // of the missing-glyph box.
    const float missing = PlaceOf(*font.Find(U'\u007f'));
    for (const ShapedGlyph& glyph : shaped.glyphs) {
        EXPECT_NE(glyph.id, 0u);
    }
    // One quad a letter (the spaces have none), none of them a '?' or the missing-glyph box.
    EXPECT_EQ(block.quads.size(), name.size() - 2);
    for (float place : PlacesLeftToRight(block)) {
        EXPECT_NE(place, question);
        EXPECT_NE(place, missing);
    }
}

TEST(TextShaping, ArabicLettersTakeTheirJoinedForms) {
    FontFace font(FontFace::GameFonts());
    // Every letter here joins a neighbour: the first takes its initial form, the middle two their
    // medial and the last its final one. A word with an unjoined letter would fail the comparison
    // below.
    const std::u32string word = U"محمد";
    // This result is still read after the further calls to Shape in the loop, so it has to stay
    // valid across them.
    const ShapedLine& joined = *font.Shape(Plain(word));
    ASSERT_EQ(joined.clusters.size(), word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const ShapedLine& alone = *font.Shape(Plain(word.substr(i, 1)));
        ASSERT_EQ(alone.glyphs.size(), 1u);
        // Cluster i is taken as letter i in reading order, which the size check above makes
        // possible. Its glyph is reached through firstGlyph, as glyphs need not lie in that order.
        const ShapedCluster& cluster = joined.clusters[i];
        ASSERT_EQ(cluster.glyphCount, 1);
        EXPECT_NE(joined.glyphs[static_cast<std::size_t>(cluster.firstGlyph)].id,
                  alone.glyphs[0].id)
            << "letter " << i << " keeps its isolated form";
    }
}

TEST(TextShaping, AHebrewNameReadsRightToLeftInsideALeftToRightLine) {
    FontFace font(FontFace::GameFonts());
    const TextBlock block = LayoutText(font, "ab אב cd", TextLabel::Alignment::Left);
    // The text stores alef before bet, but right to left puts bet on the left. Only the Hebrew
    // pair is swapped; the Latin pairs around it keep their order.
    const std::vector<float> expected{PlaceOf(*font.Find(U'a')), PlaceOf(*font.Find(U'b')),
                                      PlaceOf(*font.Find(U'ב')), PlaceOf(*font.Find(U'א')),
                                      PlaceOf(*font.Find(U'c')), PlaceOf(*font.Find(U'd'))};
    EXPECT_EQ(PlacesLeftToRight(block), expected);
}

TEST(TextShaping, LatinTextOpensNoFallbackFontAndEachOpensForItsFirstCharacter) {
    // One font serves all three layouts, because an opened fallback stays open. The order matters:
    // Latin first, then Chinese, which the second font has and so leaves the third closed, then
    // the emoji.
    FontFace font(FontFace::GameFonts());
    LayoutText(font, "<smallcaps>Zoë Ångström, Łukasz & Ben</smallcaps> 0/63 +35 ×",
               TextLabel::Alignment::Center);
    EXPECT_TRUE(font.IsFontOpen(DejaVu));
    EXPECT_FALSE(font.IsFontOpen(DroidFallback));
    EXPECT_FALSE(font.IsFontOpen(Symbola));
    LayoutText(font, "李雷", TextLabel::Alignment::Center);
    EXPECT_TRUE(font.IsFontOpen(DroidFallback));
    EXPECT_FALSE(font.IsFontOpen(Symbola));
    LayoutText(font, "👍", TextLabel::Alignment::Center);
    EXPECT_TRUE(font.IsFontOpen(Symbola));
}

TEST(TextShaping, AMissingFallbackFontShowsBoxesAndSaysSoOnce) {
    // A chain of two, whose only fallback does not exist, so neither the Chinese characters nor
    // the emoji can be found.
    FontFace font({FontFace::GameFonts()[0], "/nonexistent/quinbo/Missing.ttf"});
    // The capture spans both layouts, so a message repeated by the second one would be counted.
    testing::internal::CaptureStderr();
    const TextBlock first = LayoutText(font, "李雷", TextLabel::Alignment::Center);
    const TextBlock again = LayoutText(font, "李雷 👍", TextLabel::Alignment::Center);
    const std::string log = testing::internal::GetCapturedStderr();
    const float box = PlaceOf(*font.Find(U'\u007f'));
    EXPECT_EQ(PlacesLeftToRight(first), std::vector<float>(2, box));
    // Two characters and the emoji make three boxes; the space between them has no quad.
    EXPECT_EQ(PlacesLeftToRight(again), std::vector<float>(3, box));
    std::size_t lines = 0;
    // Counts mentions of the file name, not line ends, so the message may name the file only once.
    for (std::size_t at = log.find("Missing.ttf"); at != std::string::npos;
         at = log.find("Missing.ttf", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << log;
}

struct SmallCapsCase {
    const char* name;
    const char* text;
    // What it reads as, in capitals; the share of the size each is drawn at.
    const char* capitals;
    // Applies to the whole text: SmallCapsShare for a script with case, 1.0 for one without, so a
    // case cannot mix the two.
    float share;
};

class SmallCapsCases : public testing::TestWithParam<SmallCapsCase> {};

// Small capitals are the capitals of the text's own script, smaller; a script without case is
// drawn as it is.
TEST_P(SmallCapsCases, DrawTheCapitalsOfTheScriptSmaller) {
    const SmallCapsCase& small = GetParam();
    FontFace font(FontFace::GameFonts());
    const TextBlock drawn = LayoutText(
        font, std::string("<smallcaps>") + small.text + "</smallcaps>", TextLabel::Alignment::Left);
    const TextBlock capitals = LayoutText(font, small.capitals, TextLabel::Alignment::Left);
    ASSERT_EQ(drawn.quads.size(), capitals.quads.size());
    // Equal places mean that small capitals use the same atlas pictures as full-size ones, and
    // only their quads are scaled.
    EXPECT_EQ(PlacesLeftToRight(drawn), PlacesLeftToRight(capitals));
    EXPECT_NEAR(drawn.width, capitals.width * small.share, 1e-3f);
}

// The Greek capitals keep the accent on the omega, and the final sigma becomes the ordinary
// capital.
INSTANTIATE_TEST_SUITE_P(
    TextShaping, SmallCapsCases,
    testing::Values(SmallCapsCase{"Latin", "zoë", "ZOË", SmallCapsShare},
                    SmallCapsCase{"LatinExtended", "łukasz", "ŁUKASZ", SmallCapsShare},
                    SmallCapsCase{"Greek", "γιώργος", "ΓΙΏΡΓΟΣ", SmallCapsShare},
                    SmallCapsCase{"Cyrillic", "дмитрий", "ДМИТРИЙ", SmallCapsShare},
                    SmallCapsCase{"ChineseHasNoCase", "李雷", "李雷", 1.0f},
                    SmallCapsCase{"HebrewHasNoCase", "דוד", "דוד", 1.0f}),
    [](const testing::TestParamInfo<SmallCapsCase>& test) { return test.param.name; });

}  // namespace
