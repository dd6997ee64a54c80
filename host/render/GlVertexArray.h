// GlVertexArray: the owner of a vertex array (the attribute layout of a mesh).
#pragma once

#include "host/render/GlHandle.h"

struct GlVertexArrayKind {
    static GLuint Create() {
        GLuint name = 0;
        glGenVertexArrays(1, &name);
        return name;
    }
    static void Delete(GLuint name) { glDeleteVertexArrays(1, &name); }
};

using GlVertexArray = GlHandle<GlVertexArrayKind>;
