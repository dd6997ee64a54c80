// Painting a sprite costs a few milliseconds, so each is painted once, when first drawn.
#include "host/render/SpriteAtlas.h"

#include "host/render/TextureUpload.h"

SpriteAtlas::SpriteAtlas(FontFace& font) : _ink(font), _painter(_ink) {
    RgbaImage white(1, 1);
    white.pixels = {255, 255, 255, 255};
    _white = UploadRgba(white, true);
}

const GlTexture& SpriteAtlas::Find(std::string_view name) {
    auto found = _entries.find(std::string(name));
    if (found != _entries.end()) {
        return found->second;
    }
    RgbaImage image = _painter.Paint(name);
    return _entries.emplace(std::string(name), UploadRgba(image, SpritePainter::Repeats(name)))
        .first->second;
}

GLuint SpriteAtlas::Get(std::string_view name) {
    return name.empty() ? _white.Get() : Find(name).Get();
}
