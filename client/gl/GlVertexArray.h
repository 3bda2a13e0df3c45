#pragma once

namespace client {

// A vertex array object: which buffers feed which attributes.
class GlVertexArray {
public:
    GlVertexArray();
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    void Bind() const;
    // A float attribute of `components` floats at byte `offset` of a vertex of `stride` bytes, read
    // from the buffer bound to GL_ARRAY_BUFFER now.
    void Float(unsigned location, int components, int stride, int offset) const;

private:
    unsigned id = 0;
};

}  // namespace client
