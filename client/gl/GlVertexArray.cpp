/*
 * Owns one vertex array object and describes float attributes for it.
 */
#include "client/gl/GlVertexArray.h"

#include <cstdint>

#include <epoxy/gl.h>

namespace client {

GlVertexArray::GlVertexArray() {
    glGenVertexArrays(1, &id);
}

GlVertexArray::~GlVertexArray() {
    glDeleteVertexArrays(1, &id);
}

void GlVertexArray::Bind() const {
    glBindVertexArray(id);
}

void GlVertexArray::Float(unsigned location, int components, int stride, int offset) const {
    // This state goes into whichever vertex array is bound, so Bind must come first.
    glEnableVertexAttribArray(location);
    // GL takes the byte offset in a pointer parameter, hence the cast.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)));
}

}  // namespace client
