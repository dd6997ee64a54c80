// TextureUpload: images in memory made into mipmapped GL textures.
#pragma once

#include <cstdint>
#include <vector>

#include "art/RgbaImage.h"
#include "host/render/GlTexture.h"

GlTexture UploadRgba(const RgbaImage& image, bool repeat);
// Trilinear filtering and that wrapping for the bound texture, whose levels are all given.
void SetTrilinear(bool repeat);

// One level of a texture's mipmap chain: rows from the top, channels bytes a pixel.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The next smaller level: half the size, rounded down but at least 1, each pixel the rounded mean
// of the 2 x 2 pixels it covers (an odd last row or column is left out, as a GL driver does).
MipLevel HalveLevel(const std::uint8_t* pixels, int width, int height, int channels);
// Rows [firstRow, endRow) of that level only, from the level above (pixels, width × height),
// the same as HalveLevel makes them: for a texture whose changes are a band of rows.
void HalveRows(const std::uint8_t* pixels, int width, int height, int channels, MipLevel& level,
               int firstRow, int endRow);
