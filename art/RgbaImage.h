// RgbaImage: pixels in memory, four bytes each, rows from the top; what the procedural art paints
// and what a texture is made from.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int columns, int rows)
        : width(columns), height(rows), pixels(static_cast<std::size_t>(columns * rows) * 4, 0) {}

    std::uint8_t* At(int x, int y) { return &pixels[static_cast<std::size_t>(y * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[static_cast<std::size_t>(y * width + x) * 4];
    }
};
