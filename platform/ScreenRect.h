// ScreenRect: a rectangle of the screen layer, placed by anchors, an offset and a size, with a
// place of its own in windows wider than they are tall.
#pragma once

#include <optional>

#include "platform/Component.h"

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(Vec2, Vec2) = default;
};

// Where a rectangle sits in its parent's rectangle (the screen for a top-level one).
struct ScreenPlacement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100.0f, 100.0f};
};

class ScreenRect : public Component {
public:
    // Anchor within the parent rectangle: (0, 0) bottom left, (1, 1) top right.
    Vec2 anchor{0.5f, 0.5f};
    // Position of the rectangle's centre relative to its anchor, in reference units (the screen
    // layer is laid out on a 1080 × 1920 reference and scaled to the window).
    Vec2 offset;
    Vec2 size{100.0f, 100.0f};
    // Replaces anchor, offset and size while the window is wider than it is tall, so that a
    // landscape screen can put its controls at the sides instead of above and below the view.
    std::optional<ScreenPlacement> widePlacement;
};
