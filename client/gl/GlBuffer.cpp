/*
 * Owns one GL buffer name and refills it from the start on each upload, leaving it bound.
 */
#include "client/gl/GlBuffer.h"

#include <epoxy/gl.h>

namespace client {

GlBuffer::GlBuffer(unsigned bufferTarget) : target(bufferTarget) {
    glGenBuffers(1, &id);
}

GlBuffer::~GlBuffer() {
    glDeleteBuffers(1, &id);
}

void GlBuffer::Bind() const {
    glBindBuffer(target, id);
}

void GlBuffer::Upload(const void* data, std::size_t bytes) {
    Bind();
    if (bytes > capacity) {
        // From empty, 10000 bytes grow 4096 to 8192 and then 16384.
        std::size_t grown = capacity > 0 ? capacity : 4096;
        while (grown < bytes) grown *= 2;
        // New storage discards the old contents, so anything past `bytes` is undefined afterwards.
        glBufferData(target, static_cast<GLsizeiptr>(grown), nullptr, GL_DYNAMIC_DRAW);
        capacity = grown;
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace client
