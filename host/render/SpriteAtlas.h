// SpriteAtlas: the texture of each sprite name, painted the first time it is asked for and kept
// for the rest of the run.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "art/SpritePainter.h"
#include "host/render/FontInk.h"
#include "host/render/GlTexture.h"

class SpriteAtlas {
public:
    explicit SpriteAtlas(FontFace& font);

    // The sprite's texture; the plain white one for an empty name.
    GLuint Get(std::string_view name);
    GLuint White() const { return _white.Get(); }

private:
    const GlTexture& Find(std::string_view name);

    FontInk _ink;
    SpritePainter _painter;
    GlTexture _white;
    std::unordered_map<std::string, GlTexture> _entries;
};
