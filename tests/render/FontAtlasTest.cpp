// The glyph atlas: as tall as the glyphs drawn into it need and no taller, with every glyph inside
// it and its coverage where the glyph's corners say; the missing glyph shown for every code point
// that no font has; places kept as the atlas grows; and a full atlas that starts over cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/render/FontFace.h"

namespace {

// The coverage bytes under a glyph's place, row by row.
std::vector<std::uint8_t> Pixels(const GlyphAtlas& atlas, const Glyph& glyph) {
    std::vector<std::uint8_t> pixels;
    for (int y = static_cast<int>(glyph.v0); y < static_cast<int>(glyph.v1); ++y) {
        for (int x = static_cast<int>(glyph.u0); x < static_cast<int>(glyph.u1); ++x) {
            pixels.push_back(
                atlas.GetPixels()[static_cast<std::size_t>(y * GlyphAtlas::Width + x)]);
        }
    }
    return pixels;
}

bool HasInk(const Glyph& glyph) {
    return glyph.right > glyph.left && glyph.top > glyph.bottom;
}

// One CJK character after another, from the start of the block.
constexpr char32_t Ideograph(int n) {
    return static_cast<char32_t>(0x4E00 + n);
}

TEST(FontAtlas, EveryGlyphLiesInsideAnAtlasNoTallerThanTheGlyphsNeed) {
    FontFace font(FontFace::GameFonts());
    ASSERT_TRUE(font.IsLoaded());
    float lowest = 0.0f;
    for (char32_t c = U'!'; c <= U'\u00ff'; ++c) {
        const Glyph& glyph = *font.Find(c);
        EXPECT_GE(glyph.u0, 0.0f);
        EXPECT_GE(glyph.v0, 0.0f);
        EXPECT_LE(glyph.u1, static_cast<float>(GlyphAtlas::Width));
        EXPECT_LE(glyph.v1, static_cast<float>(font.GetAtlas().GetHeight()));
        lowest = std::max(lowest, glyph.v1);
    }
    const int height = font.GetAtlas().GetHeight();
    ASSERT_EQ(font.GetAtlas().GetPixels().size(),
              static_cast<std::size_t>(GlyphAtlas::Width * height));
    // The lowest glyph ends in the last block of rows.
    EXPECT_GT(lowest, static_cast<float>(height - GlyphAtlas::BlockRows));
    // The ink of a letter is where its quad is: the middle of an 'I' is covered.
    const Glyph& i = *font.Find(U'I');
    EXPECT_GT(font.Coverage((i.u0 + i.u1) / 2, (i.v0 + i.v1) / 2), 0.9f);
}

TEST(FontAtlas, EveryCodePointWithoutAGlyphShowsTheFirstFontsMissingGlyph) {
    // The control characters of Latin-1 have glyphs in no font of the chain; each must show the
    // one missing-glyph box rather than nothing.
    FontFace font(FontFace::GameFonts());
    ASSERT_TRUE(font.IsLoaded());
    const Glyph first = *font.Find(U'\u007f');
    EXPECT_GT(first.right - first.left, 1.0f);
    EXPECT_GT(first.top - first.bottom, 1.0f);
    for (char32_t c = U'\u0080'; c <= U'\u009f'; ++c) {
        const Glyph& glyph = *font.Find(c);
        EXPECT_EQ(font.FontFor(c), 0) << static_cast<int>(c);
        EXPECT_EQ(glyph.u0, first.u0) << static_cast<int>(c);
        EXPECT_EQ(glyph.v0, first.v0) << static_cast<int>(c);
        EXPECT_EQ(glyph.u1, first.u1) << static_cast<int>(c);
        EXPECT_EQ(glyph.v1, first.v1) << static_cast<int>(c);
        EXPECT_EQ(glyph.advance, first.advance) << static_cast<int>(c);
    }
}

TEST(FontAtlas, GrowingKeepsEveryGlyphDrawnBeforeWhereItWas) {
    FontFace font(FontFace::GameFonts());
    ASSERT_TRUE(font.IsLoaded());
    const Glyph a = *font.Find(U'A');
    const Glyph li = *font.Find(U'李');
    const std::vector<std::uint8_t> aPixels = Pixels(font.GetAtlas(), a);
    const std::vector<std::uint8_t> liPixels = Pixels(font.GetAtlas(), li);
    const int height = font.GetAtlas().GetHeight();
    int n = 0;
    while (font.GetAtlas().GetHeight() < 3 * height && n < 400) {
        ASSERT_TRUE(HasInk(*font.Find(Ideograph(n++))));
    }
    ASSERT_GE(font.GetAtlas().GetHeight(), 3 * height);
    auto expectKept = [&](char32_t c, const Glyph& before, const std::vector<std::uint8_t>& ink) {
        const Glyph& now = *font.Find(c);
        EXPECT_EQ(now.u0, before.u0);
        EXPECT_EQ(now.v0, before.v0);
        EXPECT_EQ(now.u1, before.u1);
        EXPECT_EQ(now.v1, before.v1);
        EXPECT_EQ(Pixels(font.GetAtlas(), now), ink);
    };
    expectKept(U'A', a, aPixels);
    expectKept(U'李', li, liPixels);
}

TEST(FontAtlas, AFullAtlasDrawsNothingMoreAndStartsOverOnTheNextFrame) {
    FontFace font(FontFace::GameFonts());
    ASSERT_TRUE(font.IsLoaded());
    int n = 0;
    while (HasInk(*font.Find(Ideograph(n)))) {
        ASSERT_LT(++n, 2000) << "the atlas never filled";
    }
    const GlyphAtlas& atlas = font.GetAtlas();
    EXPECT_EQ(atlas.GetHeight(), GlyphAtlas::MaxHeight);
    // Every glyph given a place lies inside the atlas, and the one that found none shows nothing.
    for (int drawn = 0; drawn < n; ++drawn) {
        EXPECT_LE(font.Find(Ideograph(drawn))->v1, static_cast<float>(GlyphAtlas::MaxHeight));
    }
    const int generation = atlas.GetGeneration();
    font.StartFrame();
    EXPECT_EQ(atlas.GetGeneration(), generation + 1);
    const Glyph& again = *font.Find(Ideograph(n));
    EXPECT_TRUE(HasInk(again));
    EXPECT_EQ(again.v0, static_cast<float>(GlyphAtlas::Padding));
    EXPECT_EQ(atlas.GetHeight(), GlyphAtlas::BlockRows);
}

}  // namespace
