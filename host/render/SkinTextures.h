// SkinTextures: the textures of patterned materials, painted the first time a material of that
// look is drawn and kept for the rest of the run (a scene shows one or a few skins at a time).
#pragma once

#include <string>
#include <unordered_map>

#include "host/render/GlTexture.h"
#include "platform/Material.h"

class SkinTextures {
public:
    // The faces of a die in that material, in the "die-faces" layout, pips painted in.
    GLuint Die(const Material& material);
    // The material's pattern as a texture that repeats.
    GLuint Surface(const Material& material);

private:
    std::unordered_map<std::string, GlTexture> _dice;
    std::unordered_map<std::string, GlTexture> _surfaces;
};
