// A depth-only framebuffer: GLES 3.0 samples depth textures with comparison and linear filtering,
// which already softens each tap of the filter.
#include "host/render/ShadowMap.h"

#include "host/Log.h"

// Owns a square depth texture and the framebuffer that draws into it. The constructor sets both up
// once and records whether the driver accepts them; each shadow pass then runs between Begin and
// End, and the mesh shader samples the result. All of it needs a current GL context.
ShadowMap::ShadowMap() : _depth(GlTexture::Create()), _framebuffer(GlFramebuffer::Create()) {
    glBindTexture(GL_TEXTURE_2D, _depth.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Size, Size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader's sampler2DShadow needs comparison mode: a read then returns the share of texels
    // whose depth passes, not the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth.Get(), 0);
    GLenum none = GL_NONE;
    // No colour is attached, so colour output is switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    _ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!_ready) {
        hostlog::Line("render", "no depth framebuffer for the shadow map: drawing without shadows");
    }
}

void ShadowMap::Begin(const std::optional<PixelBox>& box) const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
    glViewport(0, 0, Size, Size);
    if (box.has_value()) {
        glEnable(GL_SCISSOR_TEST);
        // Set before the clear, which obeys the scissor: depths outside the box survive from the
        // earlier pass.
        glScissor(box->x, box->y, box->width, box->height);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
}

// The viewport stays at the map's size, so the caller sets its own before drawing to the window.
void ShadowMap::End() const {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
