// Colour only: nothing drawn after the world (screen layer, overlay, advert panel) tests depth.
// The copies are blits of whole 8-bit channels without scaling, so the picture comes back exact;
// the scissor test would clip a blit, so it is off for them.
#include "host/render/KeptPicture.h"

#include <utility>

namespace {

void Blit(GLuint from, GLuint to, const PixelBox& box) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const int right = box.x + box.width;
    const int top = box.y + box.height;
    glBlitFramebuffer(box.x, box.y, right, top, box.x, box.y, right, top, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

bool KeptPicture::Fit(int widthPixels, int heightPixels) {
    if (widthPixels == _widthPixels && heightPixels == _heightPixels && _framebuffer.IsValid()) {
        return true;
    }
    _framebuffer = GlFramebuffer::Create();
    _color = GlRenderbuffer::Create();
    glBindRenderbuffer(GL_RENDERBUFFER, _color.Get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, widthPixels, heightPixels);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color.Get());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        _framebuffer = {};
        _color = {};
        _widthPixels = 0;
        _heightPixels = 0;
        return false;
    }
    _widthPixels = widthPixels;
    _heightPixels = heightPixels;
    return true;
}

void KeptPicture::Keep(WorldScene scene, const std::vector<PixelBox>* changed) {
    // Only a picture still held can be brought up to date in part.
    const bool inPart = changed != nullptr && _scene.has_value() &&
                        _scene->widthPixels == scene.widthPixels &&
                        _scene->heightPixels == scene.heightPixels;
    _scene.reset();
    if (scene.widthPixels <= 0 || scene.heightPixels <= 0 ||
        !Fit(scene.widthPixels, scene.heightPixels)) {
        return;
    }
    const auto copyIn = [&] {
        if (inPart) {
            for (const PixelBox& box : *changed) {
                Blit(0, _framebuffer.Get(), box);
            }
        } else {
            Blit(0, _framebuffer.Get(), Whole());
        }
    };
#ifdef __EMSCRIPTEN__
    // In a browser glGetError waits for the GPU to finish every command before it, and the frame
    // with it: the copy between these two framebuffers, which Fit has checked, is trusted there.
    copyIn();
    _scene = std::move(scene);
#else
    // Takes any error earlier drawing left, so that only the copy's own can stop it being kept.
    glGetError();
    copyIn();
    if (glGetError() == GL_NO_ERROR) {
        _scene = std::move(scene);
    }
#endif
}

void KeptPicture::Restore(const std::vector<PixelBox>* within) const {
    if (within != nullptr) {
        for (const PixelBox& box : *within) {
            Blit(_framebuffer.Get(), 0, box);
        }
        return;
    }
    // A browser clears a back buffer it has shown at the first clear or draw into it, but not at
    // a blit: without a clear first, the screen layer's first draw would wipe the picture put
    // back. Depth is what nothing after the world reads.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    Blit(_framebuffer.Get(), 0, Whole());
}
