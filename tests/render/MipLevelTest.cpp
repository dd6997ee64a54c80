// The mipmap levels that the textures are uploaded with: each halves the size down to a pixel,
// keeps every channel apart, and is the rounded mean of the pixels it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/render/TextureUpload.h"

namespace {

// A pattern of distinct values, so that a misplaced pixel or channel changes the result.
std::vector<std::uint8_t> Ramp(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>((i * 37 + i / 5) % 251);
    }
    return pixels;
}

int Mean(const std::vector<std::uint8_t>& pixels, int width, int channels, int channel,
         std::initializer_list<std::pair<int, int>> places) {
    int sum = 0;
    for (auto [x, y] : places) {
        sum += pixels[static_cast<std::size_t>((y * width + x) * channels + channel)];
    }
    return (sum + 2) / 4;
}

struct HalvingCase {
    int width;
    int height;
    int channels;
    int halfWidth;
    int halfHeight;
};

TEST(MipLevel, EachLevelHalvesTheSizeAndAveragesTheTwoByTwoBlockUnderIt) {
    const HalvingCase cases[] = {
        {4, 4, 1, 2, 2}, {576, 384, 4, 288, 192}, {5, 3, 4, 2, 1},
        {1, 7, 1, 1, 3}, {9, 1, 4, 4, 1},         {1, 1, 1, 1, 1},
    };
    for (const HalvingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " x" << c.channels);
        const std::vector<std::uint8_t> pixels = Ramp(c.width, c.height, c.channels);
        const MipLevel half = HalveLevel(pixels.data(), c.width, c.height, c.channels);
        ASSERT_EQ(half.width, c.halfWidth);
        ASSERT_EQ(half.height, c.halfHeight);
        ASSERT_EQ(half.pixels.size(),
                  static_cast<std::size_t>(c.halfWidth * c.halfHeight * c.channels));
        for (int y = 0; y < half.height; ++y) {
            for (int x = 0; x < half.width; ++x) {
                // A side of one pixel has nothing to pair with: the pixel stands for itself.
                const int left = 2 * x;
                const int right = std::min(2 * x + 1, c.width - 1);
                const int top = 2 * y;
                const int bottom = std::min(2 * y + 1, c.height - 1);
                for (int channel = 0; channel < c.channels; ++channel) {
                    const int expected =
                        Mean(pixels, c.width, c.channels, channel,
                             {{left, top}, {right, top}, {left, bottom}, {right, bottom}});
                    ASSERT_EQ(half.pixels[static_cast<std::size_t>(
                                  (y * half.width + x) * c.channels + channel)],
                              expected)
                        << "at " << x << "," << y << " channel " << channel;
                }
            }
        }
    }
}

}  // namespace
