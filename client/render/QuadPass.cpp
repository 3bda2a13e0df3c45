/*
 * Turns the quad batch built on the CPU into GL draw calls. The constructor builds one program per
 * kind of run and records the vertex layout once. Each frame, Upload must run before Draw with the
 * same quads, because a run holds only offsets into the uploaded vertices. Draw can then be called
 * layer by layer, each time with its own matrix.
 */
#include "client/render/QuadPass.h"

#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "client/render/Shaders.h"
#include "client/text/FontAtlas.h"

namespace client {

QuadPass::QuadPass(MaskMipmaps fontTexture) : vertexBuffer(GL_ARRAY_BUFFER), atlas(GL_TEXTURE_2D) {
    // Both arrays follow the order of QuadBuffer::Program, whose value picks the variant in Draw.
    // Opaque repeats the flat shader, since it differs only in blending.
    const char* fragments[] = {Shaders::kQuadFlatFragment, Shaders::kQuadShapeFragment,
                               Shaders::kQuadGlyphFragment, Shaders::kQuadPictureFragment,
                               Shaders::kQuadFlatFragment};
    const char* names[] = {"quad flat", "quad shape", "quad glyph", "quad picture", "quad opaque"};
    for (std::size_t i = 0; i < variants.size(); ++i) {
        variants[i].program = std::make_unique<GlProgram>(names[i], Shaders::kQuadVertex, fragments[i]);
        // glUniform1i writes to the program in use, so this comes before the sampler units are
        // set; 0 and 1 match the units Draw binds.
        variants[i].program->Use();
        variants[i].matrixUniform = variants[i].program->Uniform("uMatrix");
        glUniform1i(variants[i].program->Uniform("uAtlas"), 0);
        glUniform1i(variants[i].program->Uniform("uPictures"), 1);
    }
    const GlProgram& glyphs = *variants[static_cast<std::size_t>(QuadBuffer::Program::Glyph)].program;
    glyphs.Use();
    glUniform1f(glyphs.Uniform("uReachRange"), FontAtlas::ReachRange());
    atlas.UploadMask(fontTexture);

    vertexArray.Bind();
    // Storage first, so that the attribute pointers below have a buffer to refer to.
    const QuadVertex placeholder;
    vertexBuffer.Upload(&placeholder, sizeof placeholder);
    constexpr int stride = sizeof(QuadVertex);
    vertexArray.Float(0, 3, stride, offsetof(QuadVertex, position));
    // Four floats from local onwards take in half as well, so the two fields must stay adjacent
    // and in this order.
    vertexArray.Float(1, 4, stride, offsetof(QuadVertex, local));
    vertexArray.Float(2, 4, stride, offsetof(QuadVertex, colour));
    vertexArray.Float(3, 2, stride, offsetof(QuadVertex, shape));
    vertexArray.Float(4, 2, stride, offsetof(QuadVertex, uv));
    glBindVertexArray(0);
}

void QuadPass::Upload(const QuadBuffer& quads) {
    const auto& vertices = quads.Vertices();
    // An empty batch has no runs to draw, so the old contents can stay.
    if (!vertices.empty()) vertexBuffer.Upload(vertices.data(), vertices.size() * sizeof(QuadVertex));
}

void QuadPass::Draw(const QuadBuffer& quads, QuadBuffer::Layer layer, const glm::mat4& matrix) {
    const auto runs = quads.LayerRuns(layer);
    if (runs.empty()) return;
    if (pictures) pictures->Bind(1);
    atlas.Bind(0);
    vertexArray.Bind();
    // The caller decides whether a layer blends; opaque runs only switch it off for themselves.
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    bool blendingNow = blending;
    for (const QuadBuffer::Run& run : runs) {
        // With blending on, runs Flat, Opaque, Opaque, Glyph change the state twice: off at the
        // first Opaque, on at Glyph.
        if (const bool blend = blending && run.program != QuadBuffer::Program::Opaque; blend != blendingNow) {
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            blendingNow = blend;
        }
        const Variant& variant = variants[static_cast<std::size_t>(run.program)];
        variant.program->Use();
        glUniformMatrix4fv(variant.matrixUniform, 1, GL_FALSE, glm::value_ptr(matrix));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // They differ only when the caller had blending on and the last run was opaque.
    if (blendingNow != blending) glEnable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace client
