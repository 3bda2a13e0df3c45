#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace client {

// An off-screen framebuffer (colour and depth, multisampled when asked) that frames are drawn into:
// for screenshots, whether or not a window shows, and for multisampled frames the window then shows.
class RenderTarget {
public:
    RenderTarget(glm::ivec2 size, int samples);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Bind() const;
    glm::ivec2 Size() const { return size; }
    // The last frame as RGBA rows, top row first (as image files store them).
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;
    // Copies the last frame into the window's framebuffer, which has this size.
    void BlitToWindow(glm::ivec2 windowSize) const;
    // Copies the last frame, at its own size, into another framebuffer with its corner at `at`.
    void CopyTo(unsigned framebuffer, glm::ivec2 at) const;

private:
    // Settles multisampled pixels into the single-sampled copy that is read or shown.
    void Resolve() const;

    glm::ivec2 size;
    int samples;
    unsigned drawFramebuffer = 0;
    unsigned colour = 0;
    unsigned depth = 0;
    unsigned resolveFramebuffer = 0;
    unsigned resolveColour = 0;
};

}  // namespace client
