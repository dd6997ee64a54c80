// GlFramebuffer: the owner of a framebuffer (the shadow map's target).
#pragma once

#include "host/render/GlHandle.h"

struct GlFramebufferKind {
    static GLuint Create() {
        GLuint name = 0;
        glGenFramebuffers(1, &name);
        return name;
    }
    static void Delete(GLuint name) { glDeleteFramebuffers(1, &name); }
};

using GlFramebuffer = GlHandle<GlFramebufferKind>;
