// CoverageTexture: the GL copy of a glyph atlas, with its mipmaps, brought up to date before text
// is drawn from it: whole when the atlas grew or started over, otherwise only the rows that new
// glyphs took, and not at all in a frame that drew no new glyph.
#pragma once

#include <vector>

#include "host/render/GlTexture.h"
#include "host/render/TextureUpload.h"

class GlyphAtlas;

class CoverageTexture {
public:
    // The smallest mipmap level, a sixteenth of the atlas: a label drawn smaller than that (a line
    // under 8 pixels) is sharper than smooth, but no glyph's levels take in a neighbour's ink
    // (GlyphAtlas::Padding).
    static constexpr int MaxLevel = 4;

    // Brings the texture up to date with the atlas; 0 while the atlas is empty.
    GLuint Update(GlyphAtlas& atlas);
    // Rows of level 0, for the atlas places that quads carry.
    int GetHeight() const { return _height; }

private:
    void UploadWhole(const GlyphAtlas& atlas);
    void UploadRows(const GlyphAtlas& atlas, int firstRow, int endRow);

    GlTexture _texture;
    int _height = 0;
    int _generation = -1;
    // Levels 1 to MaxLevel, kept so that a band of rows is halved from the rows above it as the
    // whole chain would have been.
    std::vector<MipLevel> _levels;
};
