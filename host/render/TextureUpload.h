// TextureUpload: images in memory made into mipmapped GL textures.
#pragma once

#include <cstdint>
#include <vector>

#include "host/render/GlTexture.h"
#include "host/render/RgbaImage.h"

GlTexture UploadRgba(const RgbaImage& image, bool repeat);
// One channel of coverage (the font atlas), read from the red channel.
GlTexture UploadCoverage(const std::vector<std::uint8_t>& coverage, int width, int height);
