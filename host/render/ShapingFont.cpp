// Both libraries read the file lazily (HarfBuzz maps it, FreeType reads its tables on demand), so
// opening a large fallback font costs little until its glyphs are drawn.
#include "host/render/ShapingFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cmath>
#include <cstring>

// Opens one font file in two libraries and keeps them in step: HarfBuzz answers which glyphs exist
// and shapes text, FreeType fills outlines into coverage bitmaps. Glyph numbers pass from one to
// the other, so both must read the same face of the file. The deleters release each handle, and
// the FreeType library must outlive the font because it owns the faces.
void ShapingFont::FaceDone::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

void ShapingFont::ShaperDone::operator()(hb_font_t* font) const {
    hb_font_destroy(font);
}

ShapingFont::ShapingFont(FT_LibraryRec_* library, const std::filesystem::path& file) {
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        return;
    }
    _face.reset(face);
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (blob == nullptr) {
        // Dropping the face too keeps the font wholly closed, never half open.
        _face.reset();
        return;
    }
    hb_face_t* shaperFace = hb_face_create(blob, 0);
    // The face holds its own reference to the blob, as the font does to the face below, so these
    // local ones can go at once.
    hb_blob_destroy(blob);
    _unitsPerEm = static_cast<int>(hb_face_get_upem(shaperFace));
    _shaper.reset(hb_font_create(shaperFace));
    hb_face_destroy(shaperFace);
    hb_font_set_scale(_shaper.get(), _unitsPerEm, _unitsPerEm);
}

bool ShapingFont::HasCharacter(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    return IsOpen() && hb_font_get_nominal_glyph(_shaper.get(), codePoint, &glyph) != 0;
}

int ShapingFont::GetAscent() const {
    return IsOpen() ? _face->ascender : 0;
}

int ShapingFont::GetDescent() const {
    return IsOpen() ? _face->descender : 0;
}

GlyphBitmap ShapingFont::Draw(unsigned glyph, float pixelsPerEm) {
    GlyphBitmap bitmap;
    if (!IsOpen()) {
        return bitmap;
    }
    if (pixelsPerEm != _pixelsPerEm) {
        // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 16 pixels become 1024. The
        // size stays set on the face, so it is sent again only when it changes.
        FT_Set_Char_Size(_face.get(), 0, static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64.0f)),
                         72, 72);
        _pixelsPerEm = pixelsPerEm;
    }
    // A glyph that fails to load or render yields an empty bitmap, as a closed font does.
    if (FT_Load_Glyph(_face.get(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return bitmap;
    }
    const FT_Bitmap& drawn = _face->glyph->bitmap;
    bitmap.width = static_cast<int>(drawn.width);
    bitmap.height = static_cast<int>(drawn.rows);
    bitmap.left = _face->glyph->bitmap_left;
    bitmap.top = _face->glyph->bitmap_top;
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // FreeType's rows lie pitch bytes apart, which may exceed the width, so each is copied
        // alone into tightly packed rows.
        std::memcpy(bitmap.pixels.data() + static_cast<std::size_t>(row * bitmap.width),
                    drawn.buffer + static_cast<std::ptrdiff_t>(row) * drawn.pitch,
                    static_cast<std::size_t>(bitmap.width));
    }
    return bitmap;
}
