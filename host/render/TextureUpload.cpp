// Trilinear filtering everywhere: icons and labels are often seen much smaller than painted.
#include "host/render/TextureUpload.h"

namespace {

GlTexture Upload(GLenum internalFormat, GLenum format, const void* pixels, int width, int height,
                 bool repeat) {
    GlTexture texture = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

GlTexture UploadRgba(const RgbaImage& image, bool repeat) {
    return Upload(GL_RGBA8, GL_RGBA, image.pixels.data(), image.width, image.height, repeat);
}

GlTexture UploadCoverage(const std::vector<std::uint8_t>& coverage, int width, int height) {
    return Upload(GL_R8, GL_RED, coverage.data(), width, height, false);
}
