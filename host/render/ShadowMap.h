// ShadowMap: the depth of the scene seen from the key light, sampled with comparison so that
// shadows under the dice come out with soft edges.
#pragma once

#include <optional>

#include "host/render/ChangedArea.h"
#include "host/render/GlFramebuffer.h"
#include "host/render/GlTexture.h"

class ShadowMap {
public:
    static constexpr int Size = 1024;

    ShadowMap();

    // False when the driver refused the depth target: the scene is then drawn without shadows.
    bool IsReady() const { return _ready; }
    // Binds the depth target and clears it, or only the box of it with the scissor set to the
    // box; the caller draws the casters.
    void Begin(const std::optional<PixelBox>& box) const;
    // Back to the window's framebuffer, without the scissor.
    void End() const;
    GLuint GetDepthTexture() const { return _depth.Get(); }

private:
    GlTexture _depth;
    GlFramebuffer _framebuffer;
    bool _ready = false;
};
