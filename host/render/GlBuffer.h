// GlBuffer: the owner of a vertex or index buffer.
#pragma once

#include "host/render/GlHandle.h"

struct GlBufferKind {
    static GLuint Create() {
        GLuint name = 0;
        glGenBuffers(1, &name);
        return name;
    }
    static void Delete(GLuint name) { glDeleteBuffers(1, &name); }
};

using GlBuffer = GlHandle<GlBufferKind>;
