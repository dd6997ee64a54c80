// ScreenRect: a rectangle of the screen layer, placed by anchors, an offset and a size.
#pragma once

#include "platform/Component.h"

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(Vec2, Vec2) = default;
};

class ScreenRect : public Component {
public:
    // Anchor within the parent rectangle: (0, 0) bottom left, (1, 1) top right.
    Vec2 anchor{0.5f, 0.5f};
    // Position of the rectangle's centre relative to its anchor, in reference units (the screen
    // layer is laid out on a 1080 × 1920 reference and scaled to the window).
    Vec2 offset;
    Vec2 size{100.0f, 100.0f};
};
