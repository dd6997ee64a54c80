// TextInk: what the painted art needs of the game's fonts, which it does not open itself: a line
// laid out in quads of glyph coverage, and that coverage at a point.
#pragma once

#include <string_view>
#include <vector>

// One glyph of a laid-out line, in the ink's pixels from the line's centre (y up), and where its
// coverage lies in the ink's own coordinates.
struct InkQuad {
    float left;
    float bottom;
    float right;
    float top;
    float u0;
    float v0;
    float u1;
    float v1;
};

class TextInk {
public:
    virtual ~TextInk() = default;

    // The text (with the labels' markup) laid out as one centred block; empty without a font.
    virtual std::vector<InkQuad> Lay(std::string_view text) = 0;
    // The height of a line, ascent to descent, in the quads' pixels.
    virtual float GetLineHeight() const = 0;
    // Coverage in [0, 1] at a point between a quad's (u0, v0) and (u1, v1).
    virtual float Coverage(float u, float v) const = 0;
};
