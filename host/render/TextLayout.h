// TextLayout: places the glyphs of a label's rich text. "\n" breaks lines; between "<smallcaps>"
// and "</smallcaps>" a lower-case letter is drawn as a capital at SmallCapsShare of the size. The
// block is centred on (0, 0), y up, in the font's baked pixels; each line is aligned within the
// widest one.
#pragma once

#include <string_view>
#include <vector>

#include "platform/TextLabel.h"

class FontFace;

struct TextQuad {
    float left;
    float bottom;
    float right;
    float top;
    float u0;
    float v0;
    float u1;
    float v1;
};

struct TextBlock {
    std::vector<TextQuad> quads;
    float width = 0.0f;
    float height = 0.0f;
};

inline constexpr float SmallCapsShare = 0.78f;

TextBlock LayoutText(const FontFace& font, std::string_view richText,
                     TextLabel::Alignment alignment);
