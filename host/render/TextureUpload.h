// TextureUpload: images in memory made into mipmapped GL textures.
#pragma once

#include <cstdint>
#include <vector>

#include "art/RgbaImage.h"
#include "host/render/GlTexture.h"

// One level of a texture's mipmap chain: rows from the top, channels bytes a pixel.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

GlTexture UploadRgba(const RgbaImage& image, bool repeat);
// Trilinear filtering and that wrapping for the bound texture, whose levels are all given.
void SetTrilinear(bool repeat);

// The levels below the image, each halved from the one above, down to 1 x 1 (none for an empty
// image): the CPU's part of an upload, which any thread may do.
std::vector<MipLevel> MipChain(const std::uint8_t* pixels, int width, int height, int channels);
// The image and the levels that MipChain made of it.
struct MippedImage {
    RgbaImage image;
    std::vector<MipLevel> levels;
};
MippedImage WithMipChain(RgbaImage image);
// The GL's part: the same texture as UploadRgba makes of the image.
GlTexture UploadRgba(const MippedImage& mipped, bool repeat);

// The next smaller level: half the size, rounded down but at least 1, each pixel the rounded mean
// of the 2 x 2 pixels it covers (an odd last row or column is left out, as a GL driver does).
MipLevel HalveLevel(const std::uint8_t* pixels, int width, int height, int channels);
// Rows [firstRow, endRow) of that level only, from the level above (pixels, width × height),
// the same as HalveLevel makes them: for a texture whose changes are a band of rows.
void HalveRows(const std::uint8_t* pixels, int width, int height, int channels, MipLevel& level,
               int firstRow, int endRow);
