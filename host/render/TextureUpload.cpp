// Trilinear filtering everywhere: icons and labels are often seen much smaller than painted.
// The mipmaps are made here rather than by glGenerateMipmap: Mesa's software driver does that
// with a blit shader that it compiles with LLVM for each format on first use, which was a third
// of the game's start-up, and a box filter on the CPU costs a few milliseconds for everything.
#include "host/render/TextureUpload.h"

#include <algorithm>

namespace {

// Level 0 is the caller's pixels, the levels below it given.
GlTexture Upload(GLenum internalFormat, GLenum format, const std::uint8_t* pixels, int width,
                 int height, const std::vector<MipLevel>& levels, bool repeat) {
    GlTexture texture = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (width == 0 || height == 0) {
        // No storage can be empty; an empty level can.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                     GL_UNSIGNED_BYTE, pixels);
    } else {
        // The whole chain's storage at once: levels given one by one get storage each, which
        // Mesa copies into one at the first draw, on the first frame's path.
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels.size() + 1), internalFormat,
                       width, height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
        for (std::size_t index = 0; index < levels.size(); ++index) {
            const MipLevel& level = levels[index];
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(index + 1), 0, 0, level.width,
                            level.height, format, GL_UNSIGNED_BYTE, level.pixels.data());
        }
    }
    SetTrilinear(repeat);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

void SetTrilinear(bool repeat) {
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

std::vector<MipLevel> MipChain(const std::uint8_t* pixels, int width, int height, int channels) {
    // An empty image (the atlas of a font that could not be read) has no levels below it.
    std::vector<MipLevel> levels;
    const bool empty = width == 0 || height == 0;
    while (!empty && (width > 1 || height > 1)) {
        levels.push_back(HalveLevel(pixels, width, height, channels));
        width = levels.back().width;
        height = levels.back().height;
        pixels = levels.back().pixels.data();
    }
    return levels;
}

MippedImage WithMipChain(RgbaImage image) {
    std::vector<MipLevel> levels = MipChain(image.pixels.data(), image.width, image.height, 4);
    return {std::move(image), std::move(levels)};
}

MipLevel HalveLevel(const std::uint8_t* pixels, int width, int height, int channels) {
    MipLevel level{std::max(width / 2, 1), std::max(height / 2, 1), {}};
    level.pixels.resize(static_cast<std::size_t>(level.width * level.height * channels));
    HalveRows(pixels, width, height, channels, level, 0, level.height);
    return level;
}

void HalveRows(const std::uint8_t* pixels, int width, int height, int channels, MipLevel& level,
               int firstRow, int endRow) {
    const auto stride = static_cast<std::size_t>(width * channels);
    std::uint8_t* out =
        level.pixels.data() + static_cast<std::size_t>(firstRow * level.width * channels);
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint8_t* top =
            pixels + static_cast<std::size_t>(std::min(2 * y, height - 1)) * stride;
        const std::uint8_t* bottom =
            pixels + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * stride;
        for (int x = 0; x < level.width; ++x) {
            const int left = std::min(2 * x, width - 1) * channels;
            const int right = std::min(2 * x + 1, width - 1) * channels;
            for (int c = 0; c < channels; ++c) {
                const int sum =
                    top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c];
                *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

GlTexture UploadRgba(const RgbaImage& image, bool repeat) {
    return Upload(GL_RGBA8, GL_RGBA, image.pixels.data(), image.width, image.height,
                  MipChain(image.pixels.data(), image.width, image.height, 4), repeat);
}

GlTexture UploadRgba(const MippedImage& mipped, bool repeat) {
    const RgbaImage& image = mipped.image;
    return Upload(GL_RGBA8, GL_RGBA, image.pixels.data(), image.width, image.height, mipped.levels,
                  repeat);
}
