// GL reads rows from the bottom; PNG files store them from the top.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "host/render/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <string>

// Copies the window's framebuffer into memory and saves such an image as a PNG. ReadBackBuffer
// turns GL's rows top side up and makes them opaque, so WritePng can hand the pixels over as they
// stand. The read needs a current GL context and leaves framebuffer 0 bound.
RgbaImage ReadBackBuffer(int widthPixels, int heightPixels) {
    RgbaImage image(widthPixels, heightPixels);
    if (widthPixels <= 0 || heightPixels <= 0) {
        return image;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, widthPixels, heightPixels, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    const auto row = static_cast<std::size_t>(widthPixels) * 4;
    // Swapping rows in pairs needs no second buffer: at height 5, rows 0 and 4 and rows 1 and 3
    // trade places, and row 2 stays.
    for (int y = 0; y < heightPixels / 2; ++y) {
        std::swap_ranges(
            image.pixels.begin() + static_cast<std::ptrdiff_t>(row * y),
            image.pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
            image.pixels.begin() + static_cast<std::ptrdiff_t>(row * (heightPixels - 1 - y)));
    }
    // The window is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

Outcome WritePng(const RgbaImage& image, const std::filesystem::path& path) {
    // An empty image becomes a fault before the encoder runs; the encoder itself returns 0 on
    // failure.
    if (image.width <= 0 || image.height <= 0 ||
        stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                       image.width * 4) == 0) {
        return Fault{"cannot write " + path.string()};
    }
    return Outcome::Success();
}
