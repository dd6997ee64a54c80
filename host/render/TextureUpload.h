// TextureUpload: images in memory made into mipmapped GL textures.
#pragma once

#include <cstdint>
#include <vector>

#include "host/render/GlTexture.h"
#include "host/render/RgbaImage.h"

GlTexture UploadRgba(const RgbaImage& image, bool repeat);
// One channel of coverage (the font atlas), read from the red channel.
GlTexture UploadCoverage(const std::vector<std::uint8_t>& coverage, int width, int height);

// One level of a texture's mipmap chain: rows from the top, channels bytes a pixel.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The next smaller level: half the size, rounded down but at least 1, each pixel the rounded mean
// of the 2 x 2 pixels it covers (an odd last row or column is left out, as a GL driver does).
MipLevel HalveLevel(const std::uint8_t* pixels, int width, int height, int channels);
