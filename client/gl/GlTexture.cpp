/*
 * Owns one texture name and fills it either with a mipmapped byte image or as a view of a float
 * buffer; both ways leave unit 0 active with this texture bound to it.
 */
#include "client/gl/GlTexture.h"

#include <epoxy/gl.h>

#include "client/text/MaskMipmaps.h"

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

void GlTexture::UploadMask(const MaskMipmaps& image) {
    Bind(0);
    // Rows are packed tightly: at GL's default alignment of 4, a one-channel level 5 texels wide
    // would be read at 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool pair = image.Channels() == 2;
    const auto& levels = image.Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        glTexImage2D(target, static_cast<GLint>(i), pair ? GL_RG8 : GL_R8, levels[i].size.x, levels[i].size.y,
                     0, pair ? GL_RG : GL_RED, GL_UNSIGNED_BYTE, levels[i].texels.data());
    }
    // Without this cap GL expects levels down to 1x1, and a shorter chain would leave the texture
    // incomplete.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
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
