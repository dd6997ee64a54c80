// TextureLevel: reads one mipmap level of a texture back from the GL, for tests that check what
// an upload left there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/render/GlFramebuffer.h"

// The level's RGBA pixels in the order they were uploaded (rows as given, 4 bytes a pixel).
inline std::vector<std::uint8_t> ReadTextureLevel(GLuint texture, int level, int width,
                                                  int height) {
    GlFramebuffer target = GlFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, target.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum{GL_FRAMEBUFFER_COMPLETE});
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}
