// Images made into textures in a real GL context: the whole mipmap chain's storage is made at once
// (so the first draw copies nothing together), and every level holds what it was given, for odd
// sizes as for square ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TextureLevel.h"
#include "host/render/TextureUpload.h"
#include "host/window/SdlWindow.h"

namespace {

// These tests upload images with their mipmaps to a real GL context and read each level back to
// compare the bytes. The fixture opens a window first, since the GL calls need its context, and
// Pattern supplies pixels that vary from byte to byte. UploadRgba then makes the texture, whose
// storage is queried before its levels are read. An image with no pixels is tried on its own.
class TextureUploadTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no GL call runs without a
    // window.
    void SetUp() override { ASSERT_TRUE(window.IsOk()) << window.GetFault().message; }

    static RgbaImage Pattern(int width, int height) {
        RgbaImage image(width, height);
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            // Byte 7 is (371 + 1) % 253 = 119. The i / 7 term keeps the values from simply
            // repeating every 253 bytes.
            image.pixels[i] = static_cast<std::uint8_t>((i * 53 + i / 7) % 253);
        }
        return image;
    }

    WindowSettings settings{"Quinbo", 64, 64, true};
    // Must stay below settings, which Open reads: members are initialised in the order they are
    // declared.
    Result<SdlWindow> window = SdlWindow::Open(settings);
};

TEST_F(TextureUploadTest, TheChainIsStoredAtOnceAndEachLevelHoldsWhatItWasGiven) {
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{64, 64}, Size{37, 5}, Size{1, 9}, Size{1, 1}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const MippedImage mipped = WithMipChain(Pattern(size.width, size.height));
        const GlTexture texture = UploadRgba(mipped, false);
        glBindTexture(GL_TEXTURE_2D, texture.Get());
        GLint immutable = GL_FALSE;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
        GLint levels = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(immutable, GL_TRUE);
        // mipped.levels leaves out the full-size image, which is level 0 of the texture, hence the
        // one more.
        EXPECT_EQ(levels, static_cast<GLint>(mipped.levels.size() + 1));

        EXPECT_TRUE(ReadTextureLevel(texture.Get(), 0, size.width, size.height) ==
                    mipped.image.pixels);
        for (std::size_t index = 0; index < mipped.levels.size(); ++index) {
            const MipLevel& level = mipped.levels[index];
            EXPECT_TRUE(ReadTextureLevel(texture.Get(), static_cast<int>(index + 1), level.width,
                                         level.height) == level.pixels)
                << "level " << index + 1;
        }
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }
}

TEST_F(TextureUploadTest, AnEmptyImageStillMakesATexture) {
    const GlTexture texture = UploadRgba(RgbaImage(0, 0), false);
    EXPECT_TRUE(texture.IsValid());
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

}  // namespace
