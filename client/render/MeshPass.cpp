/*
 * Sorts the frame's model instances into runs of one model and draws a run with one instanced
 * call, feeding bones and instance records to the shader through a texture buffer. The constructor
 * uploads the shared geometry and builds a perspective and an orthographic program. Upload then
 * fixes the order and fills the buffer, and Draw walks that order. Draw must get the list that was
 * last uploaded: order, firstOverScreens and the record offsets describe that one alone, so a
 * second Upload ends the use of the first.
 */
#include "client/render/MeshPass.h"

#include <algorithm>
#include <cstdint>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "client/render/Shaders.h"

namespace client {

namespace {

// The sun stands over the camera's left shoulder, so fronts facing the player catch it.
const glm::vec3 kTowardsLight = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.4f));
constexpr glm::vec3 kLightColour{0.74f, 0.70f, 0.62f};
// Bright enough from below that the sides of small figures keep their colour.
constexpr glm::vec3 kSkyAmbient{0.55f, 0.58f, 0.66f};
constexpr glm::vec3 kGroundAmbient{0.42f, 0.39f, 0.34f};

// A matrix takes one RGBA texel per column.
constexpr int kTexelsPerMatrix = 4;
// Three colours, then one texel with the bone offset and grey; must equal what Upload appends per
// instance.
constexpr int kTexelsPerRecord = 4;

}  // namespace

MeshPass::MeshPass(const ModelLibrary& models)
    : vertexBuffer(GL_ARRAY_BUFFER),
      indexBuffer(GL_ELEMENT_ARRAY_BUFFER),
      instanceBuffer(GL_TEXTURE_BUFFER),
      instanceTexture(GL_TEXTURE_BUFFER) {
    // Bound before the index buffer is filled, because the element array binding is stored in the
    // vertex array, and Draw binds nothing but that.
    vertexArray.Bind();
    vertexBuffer.Upload(models.Vertices().data(), models.Vertices().size() * sizeof(MeshVertex));
    indexBuffer.Upload(models.Indices().data(), models.Indices().size() * sizeof(std::uint32_t));
    constexpr int stride = sizeof(MeshVertex);
    vertexArray.Float(0, 3, stride, offsetof(MeshVertex, position));
    vertexArray.Float(1, 3, stride, offsetof(MeshVertex, normal));
    vertexArray.Float(2, 3, stride, offsetof(MeshVertex, tint));
    vertexArray.Float(3, 2, stride, offsetof(MeshVertex, slot));
    glBindVertexArray(0);

    const char* names[] = {"mesh", "mesh orthographic"};
    const std::string defines[] = {"", Shaders::kMeshOrthographicDefines};
    // Draw picks a variant by index, so perspective must stay at 0 and orthographic at 1. Uniform
    // values stay with their program, so the light and the texture unit are set once here.
    for (std::size_t i = 0; i < variants.size(); ++i) {
        Variant& variant = variants[i];
        variant.program =
            std::make_unique<GlProgram>(names[i], Shaders::kMeshVertex, Shaders::kMeshFragment, defines[i]);
        const GlProgram& program = *variant.program;
        program.Use();
        glUniform1i(program.Uniform("uInstances"), 0);
        glUniform3fv(program.Uniform("uTowardsLight"), 1, glm::value_ptr(kTowardsLight));
        glUniform3fv(program.Uniform("uLightColour"), 1, glm::value_ptr(kLightColour));
        glUniform3fv(program.Uniform("uSkyAmbient"), 1, glm::value_ptr(kSkyAmbient));
        glUniform3fv(program.Uniform("uGroundAmbient"), 1, glm::value_ptr(kGroundAmbient));
        variant.firstRecordUniform = program.Uniform("uFirstRecord");
        variant.viewProjectionUniform = program.Uniform("uViewProjection");
        variant.towardsCameraUniform = program.Uniform("uTowardsCamera");
    }
}

void MeshPass::Upload(const DrawList& list, const ModelLibrary& models) {
    // Without meshes or a camera Has answers false for both parts, and Draw does nothing.
    uploaded = !list.meshes.empty() && list.hasCamera;
    order.resize(list.meshes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // World instances come first, then lower draw orders, then equal models side by side, which is
    // what lets Draw join them into runs. Instances of one model may land in any order among
    // themselves.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const DrawList::MeshInstance& ia = list.meshes[static_cast<std::size_t>(a)];
        const DrawList::MeshInstance& ib = list.meshes[static_cast<std::size_t>(b)];
        if (ia.overScreens != ib.overScreens) return ib.overScreens;
        const Model& ma = models.Get(ia.model);
        const Model& mb = models.Get(ib.model);
        if (ma.drawOrder != mb.drawOrder) return ma.drawOrder < mb.drawOrder;
        return ia.model < ib.model;
    });
    // With nothing over the screens this equals order.size(), which leaves that part an empty
    // range.
    firstOverScreens = static_cast<std::size_t>(
        std::find_if(order.begin(), order.end(),
                     [&](int i) { return list.meshes[static_cast<std::size_t>(i)].overScreens; }) -
        order.begin());
    if (!uploaded) return;

    // Bones go in first, in the list's order, and the records follow in sorted order. An instance
    // with firstBone 20 therefore stores texel 80 as the start of its matrices.
    texels.clear();
    for (const glm::mat4& bone : list.bones)
        texels.insert(texels.end(), {bone[0], bone[1], bone[2], bone[3]});
    for (int index : order) {
        const DrawList::MeshInstance& instance = list.meshes[static_cast<std::size_t>(index)];
        texels.insert(texels.end(), {instance.colours[0], instance.colours[1], instance.colours[2],
                                     glm::vec4(static_cast<float>(instance.firstBone * kTexelsPerMatrix),
                                               instance.grey, 0.0f, 0.0f)});
    }
    instanceBuffer.Upload(texels.data(), texels.size() * sizeof(glm::vec4));
    // Re-attached each frame: the buffer's storage may have grown.
    instanceTexture.AttachBuffer(instanceBuffer.Id());
}

// The parts split order at firstOverScreens: World before it, OverScreens from it on.
bool MeshPass::Has(Part part) const {
    if (!uploaded) return false;
    return part == Part::World ? firstOverScreens > 0 : firstOverScreens < order.size();
}

void MeshPass::Draw(const DrawList& list, const ModelLibrary& models, Part part) {
    if (!Has(part)) return;
    const Variant& variant = variants[list.orthographic ? 1 : 0];
    variant.program->Use();
    glUniformMatrix4fv(variant.viewProjectionUniform, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
    glUniform3fv(variant.towardsCameraUniform, 1, glm::value_ptr(list.towardsCamera));
    instanceTexture.Bind(0);
    vertexArray.Bind();

    // Records start right after the bones: with 20 bones at texel 80, so the run starting at place
    // 3 of order has its first record at 80 + 3 * 4 = 92.
    const int firstRecord = static_cast<int>(list.bones.size()) * kTexelsPerMatrix;
    const std::size_t last = part == Part::World ? firstOverScreens : order.size();
    for (std::size_t run = part == Part::World ? 0 : firstOverScreens; run < last;) {
        const int model = list.meshes[static_cast<std::size_t>(order[run])].model;
        std::size_t end = run;
        while (end < last && list.meshes[static_cast<std::size_t>(order[end])].model == model) ++end;
        const Model& m = models.Get(model);
        // gl_InstanceID counts from 0 in every draw call, so the run's place in the buffer is
        // passed separately.
        glUniform1i(variant.firstRecordUniform, firstRecord + static_cast<int>(run) * kTexelsPerRecord);
        // The pointer argument is a byte offset into the bound index buffer; baseVertex is added
        // to the indices, so a model's own can count from its first vertex.
        glDrawElementsInstancedBaseVertex(
            GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(m.firstIndex) * sizeof(std::uint32_t)),
            static_cast<GLsizei>(end - run), m.baseVertex);
        run = end;
    }
    glBindVertexArray(0);
}

}  // namespace client
