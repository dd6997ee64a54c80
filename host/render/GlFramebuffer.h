// GlFramebuffer: the owner of a framebuffer (the shadow map's target, the kept world picture) and
// of a renderbuffer that one draws into.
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

struct GlRenderbufferKind {
    static GLuint Create() {
        GLuint name = 0;
        glGenRenderbuffers(1, &name);
        return name;
    }
    static void Delete(GLuint name) { glDeleteRenderbuffers(1, &name); }
};

using GlFramebuffer = GlHandle<GlFramebufferKind>;
using GlRenderbuffer = GlHandle<GlRenderbufferKind>;
