// PixelRect: a rectangle of the window in pixels, from the top left corner with y down, the same
// pixels that taps are given in.
#pragma once

#include <algorithm>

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
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The part two rectangles share; empty (zero size) where they do not meet.
inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}
