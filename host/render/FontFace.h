// FontFace: what labels are drawn with: a chain of fonts (the first for every label, the others
// for the characters it lacks), the lines of text shaped in them, and the glyph atlas that each
// glyph is drawn into the first time a text shows it. A first font that cannot be read leaves an
// empty face that lays out nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/render/FontChain.h"
#include "host/render/GlyphAtlas.h"
#include "host/render/LineShaper.h"

// One glyph at the baked size, in pixels from the pen on the baseline (y up), and its place in the
// atlas, in atlas pixels (rows from the top): a place stays valid while the atlas grows.
struct Glyph {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    float advance = 0.0f;
};

class FontFace {
public:
    // The height of a line from ascent to descent: the size that a label's font size stands for.
    static constexpr float BakedPixelHeight = 64.0f;
    // Glyphs are drawn at this many times the baked size, so that labels stay smooth at any
    // size they are drawn.
    static constexpr float Oversampling = 2.0f;

    explicit FontFace(std::vector<std::filesystem::path> files);
    // The chain the game draws with, from Debian's font packages: DejaVu Sans for every label,
    // Droid Sans Fallback for the CJK characters that it lacks, then Symbola for emoji and the
    // symbols that neither has.
    static std::vector<std::filesystem::path> GameFonts();

    bool IsLoaded() const { return _fonts.IsLoaded(); }
    // Whether that font of the chain has been read: the fallbacks wait for a text that needs them.
    bool IsFontOpen(int font) const { return _fonts.IsOpen(font); }
    // Above and below the baseline (descent is negative), at the baked size.
    float GetAscent() const { return _ascent; }
    float GetDescent() const { return _descent; }
    float GetLineHeight() const { return _ascent - _descent; }

    // The line shaped, kept for the next time it is asked for.
    std::shared_ptr<const ShapedLine> Shape(const StyledLine& line);
    // The glyph, drawn into the atlas on its first use; without ink when the atlas has no room
    // left, until StartFrame starts the atlas over.
    const Glyph& GetGlyph(int font, unsigned id);
    // The glyph that the chain shows for one character on its own; null when not loaded.
    const Glyph* Find(char32_t codePoint);
    // The font of the chain that draws that character (0 also for one that no font has).
    int FontFor(char32_t codePoint) { return _fonts.FontFor(codePoint); }

    const GlyphAtlas& GetAtlas() const { return _atlas; }
    // For the texture that copies it, which takes the rows that changed.
    GlyphAtlas& GetAtlas() { return _atlas; }
    // Coverage in [0, 1] at that atlas point, in atlas pixels, for painting text into images.
    float Coverage(float x, float y) const { return _atlas.Coverage(x, y); }
    // Called before a frame lays anything out: when the last frame found the atlas full, the
    // atlas starts over, so that this frame draws every glyph it shows.
    void StartFrame();
    // How many glyphs the atlas holds. A label drawn before the frame's later labels added theirs
    // can differ in a few pixels from the same label drawn once they are all in.
    std::size_t GetGlyphCount() const { return _glyphs.size(); }

private:
    FontChain _fonts;
    GlyphAtlas _atlas;
    float _pixelsPerEm = 0.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    bool _atlasFull = false;
    // The log hears of a full atlas once, however often it fills.
    bool _toldFull = false;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::unordered_map<std::u32string, std::shared_ptr<const ShapedLine>> _shaped;
};
