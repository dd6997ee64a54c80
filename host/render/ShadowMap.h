// ShadowMap: the depth of the scene seen from the key light, sampled with comparison so that
// shadows under the dice come out with soft edges.
#pragma once

#include "host/render/GlFramebuffer.h"
#include "host/render/GlTexture.h"

class ShadowMap {
public:
    static constexpr int Size = 1024;

    ShadowMap();

    // False when the driver refused the depth target: the scene is then drawn without shadows.
    bool IsReady() const { return _ready; }
    // Binds the depth target and clears it; the caller draws the casters.
    void Begin() const;
    // Back to the window's framebuffer.
    void End() const;
    GLuint GetDepthTexture() const { return _depth.Get(); }

private:
    GlTexture _depth;
    GlFramebuffer _framebuffer;
    bool _ready = false;
};
