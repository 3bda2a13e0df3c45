#include "client/gl/GlTexture.h"

#include <epoxy/gl.h>

namespace client {

GlTexture::GlTexture(unsigned textureTarget) : target(textureTarget) {
    glGenTextures(1, &id);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id);
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(target, id);
}

void GlTexture::UploadMask(glm::ivec2 size, const std::uint8_t* pixels, int channels) {
    Bind(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool pair = channels == 2;
    glTexImage2D(target, 0, pair ? GL_RG8 : GL_R8, size.x, size.y, 0, pair ? GL_RG : GL_RED, GL_UNSIGNED_BYTE,
                 pixels);
    glGenerateMipmap(target);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTexture::AttachBuffer(unsigned buffer) {
    Bind(0);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, buffer);
}

}  // namespace client
