// TextLayout: places the glyphs of a label's rich text. "\n" breaks lines, and so does a line that
// would grow wider than the wrap width; between "<smallcaps>" and "</smallcaps>" a small letter is
// drawn as a capital at SmallCapsShare of the size. A line wider than the fit width is drawn
// smaller, down to its least scale, and past that is cut short with "…". Each line is shaped in
// the font chain and put in the order it reads (right-to-left runs inside a left-to-right line).
// The block is centred on (0, 0), y up, in the font's baked pixels; each line is aligned within
// the widest one.
#pragma once

#include <string_view>
#include <vector>

#include "art/TextInk.h"
#include "platform/TextLabel.h"

class FontFace;

// A glyph's box, and its place in the font's atlas in atlas pixels (rows from the top): the quad
// that the painted art's ink lays out too.
using TextQuad = InkQuad;

struct TextBlock {
    std::vector<TextQuad> quads;
    float width = 0.0f;
    float height = 0.0f;
    int lines = 0;
};

struct TextWrap {
    // The widest a line may be, in the font's baked pixels; 0 leaves lines as authored.
    float maxWidth = 0.0f;
    // Baseline to baseline, in line heights.
    float lineSpacing = 1.0f;
    // The widest a line is drawn, in line heights (font sizes); 0 sets no limit.
    float fitWidth = 0.0f;
    // The least share of its size that a line too wide is drawn at before it is cut.
    float minFitScale = 1.0f;

    friend bool operator==(const TextWrap&, const TextWrap&) = default;
};

inline constexpr float SmallCapsShare = 0.78f;

TextBlock LayoutText(FontFace& font, std::string_view richText, TextLabel::Alignment alignment,
                     TextWrap wrap = {});
// How a label wraps and fits when drawn unitsPerBakedPixel to a baked pixel of the font, inside a
// width in the same units.
TextWrap LabelWrap(const TextLabel& label, float width, float unitsPerBakedPixel);
