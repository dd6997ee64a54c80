// The font's atlas: as tall as its glyphs need and no taller, with every glyph inside it and
// its coverage where the glyph's corners say.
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

}  // namespace
