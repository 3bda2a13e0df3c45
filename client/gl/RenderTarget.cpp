/*
 * Drawing goes into one framebuffer with colour and depth, and the image leaves through a second,
 * single-sampled one that holds colour only. Bind selects the first; BlitToWindow, CopyTo and
 * ReadPixels each call Resolve to refresh the second and then read from that. These calls change
 * GL's framebuffer binding: the two copies end on the default framebuffer, ReadPixels on the
 * drawing one.
 */
#include "client/gl/RenderTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

namespace client {

namespace {

GLuint Renderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    return id;
}

// Checks whichever framebuffer is bound now, so it has to run after the attachments are made and
// before the next bind.
void RequireComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("off-screen ") + what + " framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
}

}  // namespace

RenderTarget::RenderTarget(glm::ivec2 targetSize, int sampleCount) : size(targetSize), samples(sampleCount) {
    glGenFramebuffers(1, &drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    colour = Renderbuffer(GL_RGBA8, size, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // Float depth and no stencil (nothing uses one): software rendering then tests and writes depth
    // without packing it beside stencil bits.
    depth = Renderbuffer(GL_DEPTH_COMPONENT32F, size, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    RequireComplete("drawing");

    glGenFramebuffers(1, &resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    // One sample whatever was asked for, since glReadPixels cannot read multisampled storage. No
    // depth goes with it because Resolve copies colour alone.
    resolveColour = Renderbuffer(GL_RGBA8, size, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour);
    RequireComplete("resolve");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &drawFramebuffer);
    glDeleteFramebuffers(1, &resolveFramebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &resolveColour);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
}

void RenderTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    // Both rectangles are the same, as GL demands of a blit from multisampled storage; any scaling
    // has to wait for a second blit.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::BlitToWindow(glm::ivec2 windowSize) const {
    // Resolving first keeps the copy to the window a plain one, whatever format the window has.
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The filter matters only when the window and the target differ in size, where this blit
    // stretches the image to fill the window.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::CopyTo(unsigned framebuffer, glm::ivec2 at) const {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // GL counts from the bottom left, so `at` is the lower left corner: a 64x64 frame at (128, 0)
    // covers x 128 to 192 and y 0 to 64.
    glBlitFramebuffer(0, 0, size.x, size.y, at.x, at.y, at.x + size.x, at.y + size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Puts the drawing framebuffer back, so that later draws do not land in the resolved copy.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    // GL reads bottom row first.
    for (int y = 0; y < size.y / 2; ++y) {
        // Rows trade places in pairs from the outside in: of 5 rows, 0 swaps with 4 and 1 with 3,
        // and the middle one stays.
        auto top = rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
        auto bottom =
            rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(size.y - 1 - y));
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(rowBytes), bottom);
    }
}

}  // namespace client
