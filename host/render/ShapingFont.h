// ShapingFont: one font file, read by HarfBuzz to shape text and by FreeType to draw its glyphs.
// A file that cannot be read leaves a font that is not open and has no glyphs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

// One glyph's coverage, rows from the top, and where it sits from the pen (pixels, y up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

class ShapingFont {
public:
    ShapingFont(FT_LibraryRec_* library, const std::filesystem::path& file);

    bool IsOpen() const { return _shaper != nullptr && _face != nullptr; }
    bool HasCharacter(char32_t codePoint) const;
    // Positions come out in font units: the shaper's scale is one unit a unit.
    hb_font_t* GetShaper() const { return _shaper.get(); }
    int GetUnitsPerEm() const { return _unitsPerEm; }
    // The line's extent above and below the baseline (descent negative), in font units.
    int GetAscent() const;
    int GetDescent() const;
    // The glyph's outline filled at that size of the em, unhinted so that its look follows the
    // shaper's unhinted advances.
    GlyphBitmap Draw(unsigned glyph, float pixelsPerEm);

private:
    struct FaceDone {
        void operator()(FT_FaceRec_* face) const;
    };
    struct ShaperDone {
        void operator()(hb_font_t* font) const;
    };

    std::unique_ptr<FT_FaceRec_, FaceDone> _face;
    std::unique_ptr<hb_font_t, ShaperDone> _shaper;
    int _unitsPerEm = 0;
    float _pixelsPerEm = 0.0f;
};
