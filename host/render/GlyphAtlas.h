// GlyphAtlas: one channel of coverage that glyphs are packed into as they are first drawn, on
// shelves (rows of glyphs of about one height). It is Width pixels wide and grows downwards in
// whole blocks of BlockRows up to MaxHeight; growing keeps every place already given, and a
// glyph that finds no room at the tallest gets none (the caller may Clear and start over).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct AtlasPlace {
    int x = 0;
    int y = 0;
};

// Rows [first, end) of the atlas, from the top.
struct AtlasRows {
    int first = 0;
    int end = 0;

    bool IsEmpty() const { return end <= first; }
};

class GlyphAtlas {
public:
    static constexpr int Width = 2048;
    // Whole blocks keep the rows of each mipmap level in even pairs down to the levels where a
    // glyph is a pixel or less.
    static constexpr int BlockRows = 256;
    static constexpr int MaxHeight = 4096;
    // Blank pixels around each glyph: enough that a glyph drawn from the smallest mipmap level of
    // the atlas's texture (CoverageTexture::MaxLevel) reads none of a neighbour, or a label would
    // look different once a glyph was drawn beside it.
    static constexpr int Padding = 16;

    // Copies in the coverage (rows from the top) and says where its top left pixel went.
    std::optional<AtlasPlace> Add(const std::vector<std::uint8_t>& pixels, int width, int height);
    // Empties the atlas; every place given before is void.
    void Clear();

    // Width × GetHeight() coverage bytes, rows from the top; empty before the first glyph.
    const std::vector<std::uint8_t>& GetPixels() const { return _pixels; }
    int GetHeight() const { return _height; }
    // Counts the Clears, so that a copy of the atlas knows when none of it holds any more.
    int GetGeneration() const { return _generation; }
    // The rows written since the last time they were taken, and forgets them.
    AtlasRows TakeChangedRows();
    // Coverage in [0, 1] at that point in atlas pixels (pixel centres at .5), bilinear.
    float Coverage(float x, float y) const;

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };

    // Makes the atlas at least that tall; false past MaxHeight.
    bool Reach(int rows);

    std::vector<std::uint8_t> _pixels;
    int _height = 0;
    int _generation = 0;
    std::vector<Shelf> _shelves;
    AtlasRows _changed;
};
