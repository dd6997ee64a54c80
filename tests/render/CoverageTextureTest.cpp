// The font atlas's texture in a real GL context: after glyphs are added in later frames (only the
// changed rows sent) and after the atlas grows (sent whole), every mipmap level holds exactly what
// the atlas's own pixels halve to.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TextureLevel.h"
#include "host/render/CoverageTexture.h"
#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"
#include "host/render/TextureUpload.h"
#include "host/window/SdlWindow.h"

namespace {

class CoverageTextureTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.IsOk()) << window.GetFault().message; }

    // The red channel of one level of the texture, rows from the top.
    static std::vector<std::uint8_t> ReadLevel(GLuint texture, int level, int width, int height) {
        const std::vector<std::uint8_t> rgba = ReadTextureLevel(texture, level, width, height);
        std::vector<std::uint8_t> red;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            red.push_back(rgba[i]);
        }
        return red;
    }

    // Every level up to the texture's smallest against the atlas halved on the CPU.
    void ExpectLevelsMatch(GLuint uploaded) {
        const GlyphAtlas& atlas = font.GetAtlas();
        std::vector<std::uint8_t> expected = atlas.GetPixels();
        int width = GlyphAtlas::Width;
        int height = atlas.GetHeight();
        for (int level = 0; level <= CoverageTexture::MaxLevel; ++level) {
            EXPECT_TRUE(ReadLevel(uploaded, level, width, height) == expected) << "level " << level;
            MipLevel next = HalveLevel(expected.data(), width, height, 1);
            expected = std::move(next.pixels);
            width = next.width;
            height = next.height;
        }
    }

    WindowSettings settings{"Quinbo", 64, 64, true};
    Result<SdlWindow> window = SdlWindow::Open(settings);
    FontFace font{FontFace::GameFonts()};
    CoverageTexture texture;
};

TEST_F(CoverageTextureTest, HoldsTheAtlasAfterNewRowsAndAfterGrowing) {
    LayoutText(font, "Alice", TextLabel::Alignment::Center);
    ASSERT_NE(texture.Update(font.GetAtlas()), 0u);
    const int height = font.GetAtlas().GetHeight();

    // A later frame's new glyphs land beside and below the first ones, in the same rows' blocks.
    LayoutText(font, "Ben", TextLabel::Alignment::Center);
    ASSERT_EQ(font.GetAtlas().GetHeight(), height);
    ExpectLevelsMatch(texture.Update(font.GetAtlas()));
    EXPECT_EQ(texture.GetHeight(), height);

    for (char32_t c = 0x4E00; font.GetAtlas().GetHeight() == height; ++c) {
        font.Find(c);
    }
    ExpectLevelsMatch(texture.Update(font.GetAtlas()));
    EXPECT_EQ(texture.GetHeight(), font.GetAtlas().GetHeight());
}

}  // namespace
