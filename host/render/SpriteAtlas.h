// SpriteAtlas: the texture of each sprite name, painted the first time it is asked for and kept
// for the rest of the run.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "host/render/GlTexture.h"
#include "host/render/SpritePainter.h"

class SpriteAtlas {
public:
    explicit SpriteAtlas(FontFace& font);

    // The sprite's texture; the plain white one for an empty name.
    GLuint Get(std::string_view name);
    GLuint White() const { return _white.Get(); }
    // Width over height of the sprite's image (1 for an empty name).
    float Aspect(std::string_view name);

private:
    struct Entry {
        GlTexture texture;
        float aspect;
    };
    const Entry& Find(std::string_view name);

    SpritePainter _painter;
    GlTexture _white;
    std::unordered_map<std::string, Entry> _entries;
};
