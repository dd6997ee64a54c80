// The mipmaps are made on the CPU as every texture's are (TextureUpload); a band of changed rows
// is widened to whole atlas blocks, so that each level's band starts on an even row and halves
// into exactly the rows it covers below.
#include "host/render/CoverageTexture.h"

#include <algorithm>

#include "host/render/GlyphAtlas.h"

// Keeps a one-channel GL texture and its mipmaps in step with the glyph atlas. Update chooses
// between replacing the whole chain and refreshing a band of rows, then returns the texture's
// name. The height, generation and CPU levels that UploadWhole stores are what later calls compare
// against and what UploadRows rewrites, so a band can only follow a whole upload of the same
// height.
GLuint CoverageTexture::Update(GlyphAtlas& atlas) {
    const AtlasRows changed = atlas.TakeChangedRows();
    if (atlas.GetHeight() == 0) {
        return 0;
    }
    // A band can only be written into storage of the right size, so a first use, another height or
    // another generation needs a whole upload.
    if (!_texture.IsValid() || atlas.GetHeight() != _height ||
        atlas.GetGeneration() != _generation) {
        UploadWhole(atlas);
    } else if (!changed.IsEmpty()) {
        // The start is rounded down and the exclusive end up: if blocks had 16 rows, rows 20 to 35
        // would become 16 to 48.
        const int first = changed.first / GlyphAtlas::BlockRows * GlyphAtlas::BlockRows;
        const int end = std::min(_height, (changed.end + GlyphAtlas::BlockRows - 1) /
                                              GlyphAtlas::BlockRows * GlyphAtlas::BlockRows);
        UploadRows(atlas, first, end);
    }
    return _texture.Get();
}

void CoverageTexture::UploadWhole(const GlyphAtlas& atlas) {
    if (!_texture.IsValid()) {
        _texture = GlTexture::Create();
    }
    _height = atlas.GetHeight();
    _generation = atlas.GetGeneration();
    _levels.clear();
    glBindTexture(GL_TEXTURE_2D, _texture.Get());
    // Rows are packed bytes; GL's default alignment of 4 would skew a level whose width is not a
    // multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Width, _height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.GetPixels().data());
    const std::uint8_t* above = atlas.GetPixels().data();
    int width = GlyphAtlas::Width;
    int height = _height;
    while (static_cast<int>(_levels.size()) < MaxLevel && (width > 1 || height > 1)) {
        // HalveLevel has finished reading above before push_back can move the stored levels.
        _levels.push_back(HalveLevel(above, width, height, 1));
        const MipLevel& level = _levels.back();
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(_levels.size()), GL_R8, level.width,
                     level.height, 0, GL_RED, GL_UNSIGNED_BYTE, level.pixels.data());
        above = level.pixels.data();
        width = level.width;
        height = level.height;
    }
    SetTrilinear(false);
    // Without this limit GL expects levels down to 1 x 1 and treats a shorter chain as incomplete
    // when a mipmapped filter samples it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(_levels.size()));
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Sends the band to level 0, then halves it again level by level: rows 32 to 48 become 16 to 24, 8
// to 12, 4 to 6 and 2 to 3.
void CoverageTexture::UploadRows(const GlyphAtlas& atlas, int firstRow, int endRow) {
    glBindTexture(GL_TEXTURE_2D, _texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, firstRow, GlyphAtlas::Width, endRow - firstRow, GL_RED,
        GL_UNSIGNED_BYTE,
        atlas.GetPixels().data() + static_cast<std::size_t>(firstRow) * GlyphAtlas::Width);
    const std::uint8_t* above = atlas.GetPixels().data();
    int width = GlyphAtlas::Width;
    int height = _height;
    for (std::size_t index = 0; index < _levels.size(); ++index) {
        MipLevel& level = _levels[index];
        firstRow /= 2;
        endRow = std::min(level.height, (endRow + 1) / 2);
        if (endRow <= firstRow) {
            // An odd last row of the level above is left out of this one.
            firstRow = std::max(0, endRow - 1);
        }
        HalveRows(above, width, height, 1, level, firstRow, endRow);
        // Level 0 is not kept in _levels, so index 0 there is GL level 1.
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(index + 1), 0, firstRow, level.width,
                        endRow - firstRow, GL_RED, GL_UNSIGNED_BYTE,
                        level.pixels.data() + static_cast<std::size_t>(firstRow * level.width));
        // The next level is halved from the rows just rewritten, so the levels must go in this
        // order.
        above = level.pixels.data();
        width = level.width;
        height = level.height;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
