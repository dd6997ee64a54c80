// PixelRect: a rectangle of the window in pixels, from the top left corner with y down, the same
// pixels that taps are given in.
#pragma once

#include "platform/ScreenRect.h"

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 pixel) const {
        return pixel.x >= x && pixel.y >= y && pixel.x <= x + width && pixel.y <= y + height;
    }
};
