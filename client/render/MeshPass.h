#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "client/gl/GlBuffer.h"
#include "client/gl/GlProgram.h"
#include "client/gl/GlTexture.h"
#include "client/gl/GlVertexArray.h"
#include "client/models/ModelLibrary.h"
#include "client/render/DrawList.h"

namespace client {

// Draws the frame's models under one directional light and a sky/ground ambient: every model's
// geometry sits in one static buffer, and each run of instances of one model is one instanced draw
// fed from a single per-frame upload.
class MeshPass {
public:
    explicit MeshPass(const ModelLibrary& models);

    void Draw(const DrawList& list, const ModelLibrary& models);

private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        int firstRecordUniform = -1;
        int viewProjectionUniform = -1;
        int towardsCameraUniform = -1;
    };

    void Upload(const DrawList& list, const ModelLibrary& models);

    std::array<Variant, 2> variants;  // perspective, orthographic
    GlVertexArray vertexArray;
    GlBuffer vertexBuffer;
    GlBuffer indexBuffer;
    GlBuffer instanceBuffer;
    GlTexture instanceTexture;
    std::vector<glm::vec4> texels;
    std::vector<int> order;  // instances sorted by draw order and model
};

}  // namespace client
