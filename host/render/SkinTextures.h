// SkinTextures: the textures of patterned materials, painted the first time a material of that
// look is drawn and kept for the rest of the run (a scene shows one or a few skins at a time).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/render/GlTexture.h"
#include "platform/Material.h"

class SkinTextures {
public:
    // Paints every skin and surface of those materials that is not painted yet, all at once, so
    // that a frame showing several new looks waits for the slowest rather than for their sum.
    // `dice` are the materials of die meshes, `surfaces` those of other patterned meshes.
    void Prepare(const std::vector<const Material*>& dice,
                 const std::vector<const Material*>& surfaces);
    // The faces of a die in that material, in the "die-faces" layout, pips painted in.
    GLuint Die(const Material& material);
    // The material's pattern as a texture that repeats.
    GLuint Surface(const Material& material);

private:
    std::unordered_map<std::string, GlTexture> _dice;
    std::unordered_map<std::string, GlTexture> _surfaces;
};
