// GlTexture: the owner of a texture (sprites, the font atlas, the shadow depth).
#pragma once

#include "host/render/GlHandle.h"

struct GlTextureKind {
    static GLuint Create() {
        GLuint name = 0;
        glGenTextures(1, &name);
        return name;
    }
    static void Delete(GLuint name) { glDeleteTextures(1, &name); }
};

using GlTexture = GlHandle<GlTextureKind>;
