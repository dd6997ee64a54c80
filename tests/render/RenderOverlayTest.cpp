// The overlay's labels are drawn over a finished frame, in window pixels from the top-left corner,
// where their rectangle and alignment put them and nowhere else.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "host/overlay/OverlayPass.h"

namespace {

using RenderOverlay = RenderFixture;

// Pixels that differ between the two images inside [left, right) × [top, bottom).
int ChangedPixels(const RgbaImage& a, const RgbaImage& b, int left, int top, int right,
                  int bottom) {
    int changed = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint8_t* p = a.At(x, y);
            const std::uint8_t* q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12) {
                ++changed;
            }
        }
    }
    return changed;
}

TEST_F(RenderOverlay, AnUpperLeftLabelChangesPixelsInTheTopLeftCornerOnly) {
    RgbaImage plain = DrawFrame();
    TextStyle style{TextStyle::Alignment::UpperLeft, 40, {255, 0, 255, 255}};
    renderer->DrawOverlay({{{0, 0, Width, 30}, "FPS 60", style}}, Width, Height);
    RgbaImage labelled = ReadBackBuffer(Width, Height);

    EXPECT_GT(ChangedPixels(plain, labelled, 0, 0, Width / 2, 48), 400);
    EXPECT_EQ(ChangedPixels(plain, labelled, Width / 2, 0, Width, Height), 0);
    EXPECT_EQ(ChangedPixels(plain, labelled, 0, 60, Width, Height), 0);
}

}  // namespace
