#pragma once

#include <cstddef>

namespace client {

// A GL buffer object that grows (by doubling) only when a frame needs more than it ever had, so
// steady frames upload into storage that already exists.
class GlBuffer {
public:
    explicit GlBuffer(unsigned target);
    ~GlBuffer();
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    void Bind() const;
    // Replaces the start of the buffer with bytes; grows it first when needed.
    void Upload(const void* data, std::size_t bytes);
    unsigned Id() const { return id; }
    std::size_t Capacity() const { return capacity; }

private:
    unsigned target;
    unsigned id = 0;
    std::size_t capacity = 0;
};

}  // namespace client
