#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "client/gl/GlBuffer.h"
#include "client/gl/GlProgram.h"
#include "client/gl/GlTexture.h"
#include "client/gl/GlVertexArray.h"
#include "client/render/QuadBuffer.h"
#include "client/text/MaskMipmaps.h"

namespace client {

// Draws the frame's flat geometry (sky, sprites, shadows, particles, lines, UI and text) from one
// upload per frame, one draw call per run.
class QuadPass {
public:
    // fontTexture: the font atlas's coverage and reach, side by side; its texels are let go once
    // uploaded.
    explicit QuadPass(MaskMipmaps fontTexture);

    void Upload(const QuadBuffer& quads);
    void Draw(const QuadBuffer& quads, QuadBuffer::Layer layer, const glm::mat4& matrix);
    // The atlas rendered pictures are sampled from; none draws them transparent.
    void SetPictures(const GlTexture* texture) { pictures = texture; }

private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        int matrixUniform = -1;
    };

    std::array<Variant, 5> variants;  // by QuadBuffer::Program
    GlVertexArray vertexArray;
    GlBuffer vertexBuffer;
    GlTexture atlas;
    const GlTexture* pictures = nullptr;
};

}  // namespace client
