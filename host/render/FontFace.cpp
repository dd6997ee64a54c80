// The first font sets the size: its line from ascent to descent is BakedPixelHeight pixels, and
// every font is drawn at the size of the em that this makes.
#include "host/render/FontFace.h"

#include <hb.h>

#include "host/Log.h"

namespace {

// Enough for every label of every scene; past it the kept lines are forgotten and shaped anew.
constexpr std::size_t MaxShapedLines = 1024;

// Glyph ids are numbered per font, so the font goes into the upper 32 bits: font 1 with id 5 gives
// 4294967301.
std::uint64_t GlyphKey(int font, unsigned id) {
    return (static_cast<std::uint64_t>(font) << 32) | id;
}

// The characters and their sizes in one string: the sizes are few (whole or small capitals).
std::u32string LineKey(const StyledLine& line) {
    std::u32string key = line.text;
    // The zero parts the characters from the size marks: "Ab" with sizes 1 and 0.8 becomes A, b,
    // 0, 1, s.
    key.push_back(0);
    for (float size : line.sizes) {
        // All sizes other than exactly 1 share one mark, so this relies on a single reduced size
        // being in use.
        key.push_back(size == 1.0f ? U'1' : U's');
    }
    return key;
}

}  // namespace

FontFace::FontFace(std::vector<std::filesystem::path> files) : _fonts(std::move(files)) {
    if (!_fonts.IsLoaded()) {
        return;
    }
    ShapingFont& first = _fonts.Get(0);
    const int extent = first.GetAscent() - first.GetDescent();
    if (extent <= 0) {
        return;
    }
    // With an ascent of 1900, a descent of -500 and 2048 units per em, the extent is 2400 and the
    // scale 64 / 2400, which makes the em about 54.6 pixels, the ascent 50.7 and the descent
    // -13.3.
    const float scale = BakedPixelHeight / static_cast<float>(extent);
    _pixelsPerEm = scale * static_cast<float>(first.GetUnitsPerEm());
    _ascent = static_cast<float>(first.GetAscent()) * scale;
    _descent = static_cast<float>(first.GetDescent()) * scale;
}

std::vector<std::filesystem::path> FontFace::GameFonts() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
            "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"};
}

std::shared_ptr<const ShapedLine> FontFace::Shape(const StyledLine& line) {
    std::u32string key = LineKey(line);
    if (auto kept = _shaped.find(key); kept != _shaped.end()) {
        return kept->second;
    }
    if (_shaped.size() >= MaxShapedLines) {
        // Lines already handed out survive this, because their holders share ownership.
        _shaped.clear();
    }
    auto shaped = std::make_shared<const ShapedLine>(ShapeLine(_fonts, line, _pixelsPerEm));
    _shaped.emplace(std::move(key), shaped);
    return shaped;
}

// The result is kept even when it has no ink, so a glyph that found no room is not rasterized
// again until StartFrame empties the map. The returned reference survives later insertions but not
// that clearing.
const Glyph& FontFace::GetGlyph(int font, unsigned id) {
    const std::uint64_t key = GlyphKey(font, id);
    if (auto drawn = _glyphs.find(key); drawn != _glyphs.end()) {
        return drawn->second;
    }
    Glyph glyph;
    if (_fonts.IsOpen(font)) {
        ShapingFont& shaping = _fonts.Get(font);
        // Set before the atlas is tried, so that a space or a glyph without room still moves the
        // pen.
        glyph.advance = static_cast<float>(hb_font_get_glyph_h_advance(shaping.GetShaper(), id)) *
                        _fonts.PixelsPerUnit(font, _pixelsPerEm);
        GlyphBitmap bitmap = shaping.Draw(id, _pixelsPerEm * Oversampling);
        std::optional<AtlasPlace> place;
        if (bitmap.width > 0 && bitmap.height > 0) {
            place = _atlas.Add(bitmap.pixels, bitmap.width, bitmap.height);
            if (!place && !_toldFull) {
                hostlog::Line("render", "the glyph atlas is full: it starts over next frame");
                _toldFull = true;
            }
            _atlasFull = _atlasFull || !place;
        }
        if (place) {
            const float left = static_cast<float>(bitmap.left);
            const float top = static_cast<float>(bitmap.top);
            // Only the box is divided by the oversampling; u and v stay in atlas pixels. A bitmap
            // with left 4, top 90, width 60 and height 100 spans 2 to 32 across and 45 down to -5.
            glyph.left = left / Oversampling;
            glyph.top = top / Oversampling;
            glyph.right = (left + static_cast<float>(bitmap.width)) / Oversampling;
            glyph.bottom = (top - static_cast<float>(bitmap.height)) / Oversampling;
            glyph.u0 = static_cast<float>(place->x);
            glyph.v0 = static_cast<float>(place->y);
            glyph.u1 = static_cast<float>(place->x + bitmap.width);
            glyph.v1 = static_cast<float>(place->y + bitmap.height);
        }
    }
    return _glyphs.emplace(key, glyph).first->second;
}

const Glyph* FontFace::Find(char32_t codePoint) {
    if (!IsLoaded()) {
        return nullptr;
    }
    const int font = _fonts.FontFor(codePoint);
    // Stays 0, the missing-glyph box, when the font lacks the character.
    hb_codepoint_t id = 0;
    hb_font_get_nominal_glyph(_fonts.Get(font).GetShaper(), codePoint, &id);
    return &GetGlyph(font, id);
}

void FontFace::StartFrame() {
    if (!_atlasFull) {
        return;
    }
    _atlas.Clear();
    // Kept glyphs hold places in the old atlas, so both have to be emptied together.
    _glyphs.clear();
    _atlasFull = false;
}
