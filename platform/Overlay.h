// Overlay: the immediate-mode overlay that behaviours draw on in OnOverlay, in window pixels from
// the top-left corner; what is drawn lasts one pass.
#pragma once

#include <string_view>

#include "platform/Color.h"

struct OverlayRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    friend bool operator==(OverlayRect, OverlayRect) = default;
};

struct TextStyle {
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Alignment alignment = Alignment::UpperLeft;
    // Pixels.
    int fontSize = 0;
    Color color;
};

class Overlay {
public:
    virtual ~Overlay() = default;

    virtual int GetScreenWidth() const = 0;
    virtual int GetScreenHeight() const = 0;
    // Draws the text inside the rectangle, placed there by the style's alignment.
    virtual void Label(OverlayRect rect, std::string_view text, const TextStyle& style) = 0;
};
