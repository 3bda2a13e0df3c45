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
// fed from a single per-frame upload. The models that fly over the screens are drawn apart, later.
class MeshPass {
public:
    enum class Part { World, OverScreens };

    explicit MeshPass(const ModelLibrary& models);

    // Once a frame, before the parts are drawn.
    void Upload(const DrawList& list, const ModelLibrary& models);
    void Draw(const DrawList& list, const ModelLibrary& models, Part part);
    bool Has(Part part) const;

private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        int firstRecordUniform = -1;
        int viewProjectionUniform = -1;
        int towardsCameraUniform = -1;
    };

    std::array<Variant, 2> variants;  // perspective, orthographic
    GlVertexArray vertexArray;
    GlBuffer vertexBuffer;
    GlBuffer indexBuffer;
    GlBuffer instanceBuffer;
    GlTexture instanceTexture;
    std::vector<glm::vec4> texels;
    std::vector<int> order;            // instances sorted by part, draw order and model
    std::size_t firstOverScreens = 0;  // where the part over the screens starts in order
    bool uploaded = false;
};

}  // namespace client
