// The font's atlas: as tall as its glyphs need and no taller, with every glyph inside it and
// its coverage where the glyph's corners say, and the missing glyph shown for every code point
// that the font has no glyph for.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/render/FontFace.h"

namespace {

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TEST(FontAtlas, EveryGlyphLiesInsideAnAtlasNoTallerThanTheGlyphsNeed) {
    const FontFace font(FontFile);
    ASSERT_TRUE(font.IsLoaded());
    const int height = font.GetAtlasHeight();
    ASSERT_EQ(font.GetAtlas().size(), static_cast<std::size_t>(FontFace::AtlasWidth * height));
    float lowest = 0.0f;
    for (char32_t c = U' '; c <= U'\u00ff'; ++c) {
        const Glyph& glyph = *font.Find(c);
        EXPECT_GE(glyph.u0, 0.0f);
        EXPECT_GE(glyph.v0, 0.0f);
        EXPECT_LE(glyph.u1, 1.0f);
        EXPECT_LE(glyph.v1, 1.0f);
        lowest = std::max(lowest, glyph.v1);
    }
    // The lowest glyph ends in the last block of 256 rows.
    EXPECT_GT(lowest * static_cast<float>(height), static_cast<float>(height - 256));
    // The ink of a letter is where its quad is: the middle of an 'I' is covered.
    const Glyph& i = *font.Find(U'I');
    EXPECT_GT(font.Coverage((i.u0 + i.u1) / 2, (i.v0 + i.v1) / 2), 0.9f);
}

TEST(FontAtlas, EveryCodePointWithoutAGlyphShowsTheFontsMissingGlyph) {
    // The control characters of Latin-1 have no glyphs in the font; they are spread over the
    // atlas's ranges, and each must show the one missing-glyph box rather than nothing.
    const FontFace font(FontFile);
    ASSERT_TRUE(font.IsLoaded());
    const Glyph& first = *font.Find(U'\u007f');
    EXPECT_GT(first.right - first.left, 1.0f);
    EXPECT_GT(first.top - first.bottom, 1.0f);
    for (char32_t c = U'\u0080'; c <= U'\u009f'; ++c) {
        const Glyph& glyph = *font.Find(c);
        EXPECT_EQ(glyph.u0, first.u0) << static_cast<int>(c);
        EXPECT_EQ(glyph.v0, first.v0) << static_cast<int>(c);
        EXPECT_EQ(glyph.u1, first.u1) << static_cast<int>(c);
        EXPECT_EQ(glyph.v1, first.v1) << static_cast<int>(c);
        EXPECT_EQ(glyph.advance, first.advance) << static_cast<int>(c);
    }
}

}  // namespace
