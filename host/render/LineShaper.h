// LineShaper: one line of text made into positioned glyphs. Each character is given the first
// font of the chain that has it, the line is split into runs of one font, script, direction and
// size, and each run is shaped by HarfBuzz; the direction of each character comes from the
// Unicode bidirectional algorithm (FriBidi) in a left-to-right line, so that a name in Hebrew or
// Arabic reads right to left inside it.
#pragma once

#include <string>
#include <vector>

class FontChain;

// A line before shaping: its characters and the size of each, in shares of the font size.
struct StyledLine {
    std::u32string text;
    std::vector<float> sizes;
};

// A glyph of a cluster, from the cluster's pen (baked pixels, y up), drawn at that size.
struct ShapedGlyph {
    int font = 0;
    unsigned id = 0;
    float x = 0.0f;
    float y = 0.0f;
    float size = 1.0f;
};

// The glyphs that stand for some characters together: the smallest piece a line is broken or
// cut into.
struct ShapedCluster {
    // Into ShapedLine::glyphs, left to right as drawn.
    int firstGlyph = 0;
    int glyphCount = 0;
    // The characters [textStart, textEnd) of the line.
    int textStart = 0;
    int textEnd = 0;
    float advance = 0.0f;
    // The bidirectional embedding level: odd reads right to left.
    int level = 0;
    bool space = false;
    // A grapheme starts here: a line may be broken or cut before it without tearing a letter
    // from its marks or an emoji sequence apart.
    bool cuttable = true;
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    // In the order of the text (logical order).
    std::vector<ShapedCluster> clusters;
    float width = 0.0f;
};

// pixelsPerEm: the baked size of the em, which every font of the chain is drawn at.
ShapedLine ShapeLine(FontChain& fonts, const StyledLine& line, float pixelsPerEm);
