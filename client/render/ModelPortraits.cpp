#include "client/render/ModelPortraits.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "client/anim/AnimationState.h"
#include "client/anim/FigureRig.h"
#include "client/anim/UnitPose.h"
#include "client/render/MeshPass.h"

namespace client {

namespace {

constexpr int kSamples = 4;
// Turned a little towards the light and seen from a little above, as a card shows a hero.
constexpr float kYawDegrees = 28.0f;
constexpr float kPitchDegrees = 12.0f;
constexpr float kMargin = 1.08f;
constexpr float kDistance = 10.0f;
// A figure is framed from its feet to a little over its head, this many times its shoulders' height:
// a spear held upright would otherwise shrink its bearer to half the picture.
constexpr float kHeadroom = 1.8f;

glm::mat4 ViewOf() {
    const glm::mat4 turn =
        glm::rotate(glm::mat4(1.0f), glm::radians(180.0f + kYawDegrees), glm::vec3(0, 1, 0)) *
        glm::rotate(glm::mat4(1.0f), glm::radians(kPitchDegrees), glm::vec3(1, 0, 0));
    // The camera stands in front of the figure (its +z) and looks back at it.
    const glm::vec3 forward = glm::vec3(turn * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    return glm::lookAtLH(-forward * kDistance, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A square orthographic view around the model's bounds as the view sees them.
glm::mat4 FramingOf(const Model& model, const glm::mat4& view) {
    glm::vec3 top = model.boundsMax;
    if (model.figure) top.y = std::min(top.y, kHeadroom * model.joints[kBoneArmLeft].y);
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? top.x : model.boundsMin.x, (corner & 2) ? top.y : model.boundsMin.y,
                          (corner & 4) ? top.z : model.boundsMin.z);
        const glm::vec3 v = glm::vec3(view * glm::vec4(p, 1.0f));
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    const glm::vec2 centre = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
    const float half = 0.5f * kMargin * std::max(high.x - low.x, high.y - low.y);
    return glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half, low.z - 1.0f,
                           high.z + 1.0f);
}

}  // namespace

ModelPortraits::ModelPortraits()
    : atlas(GL_TEXTURE_2D), tile(glm::ivec2(PortraitTiles::kTilePixels), kSamples) {
    atlas.Bind(0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PortraitTiles::kAtlasPixels.x, PortraitTiles::kAtlasPixels.y, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &atlasFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, atlasFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas.Id(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the portrait atlas framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
}

ModelPortraits::~ModelPortraits() {
    glDeleteFramebuffers(1, &atlasFramebuffer);
}

void ModelPortraits::RenderQueued(MeshPass& meshes, ModelLibrary& models) {
    if (tiles.Queue().empty()) return;
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    for (const PortraitTiles::Pending& pending : tiles.Queue()) Render(pending, meshes, models);
    tiles.ClearQueue();
}

void ModelPortraits::Render(const PortraitTiles::Pending& pending, MeshPass& meshes, ModelLibrary& models) {
    const glm::ivec2 size(PortraitTiles::kTilePixels);
    tile.Bind();
    glViewport(0, 0, size.x, size.y);
    // A clear background: the card's own well shows around the figure.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    list.Clear();
    DrawList::MeshInstance instance;
    instance.model = models.Find(pending.view.mesh);
    for (std::size_t slot = 0; slot < 3; ++slot) instance.colours[slot] = pending.view.materials[slot];
    const Model& model = models.Get(instance.model);
    const glm::mat4 view = ViewOf();
    list.hasCamera = true;
    list.orthographic = true;
    list.viewProjection = FramingOf(model, view) * view;
    list.towardsCamera = glm::normalize(glm::vec3(glm::inverse(view)[3]));
    if (model.figure) {
        list.bones.resize(kBoneCount);
        AnimationState rest;
        FigureRig::Bones(glm::mat4(1.0f), model, UnitPose::Evaluate(rest, model.attack, 0.0f),
                         std::span<glm::mat4, kBoneCount>(list.bones.data(), kBoneCount));
    } else {
        list.bones.push_back(glm::mat4(1.0f));
    }
    list.meshes.push_back(instance);
    // Before the frame's own upload, which then replaces this one.
    meshes.Upload(list, models);
    meshes.Draw(list, models, MeshPass::Part::World);

    tile.CopyTo(atlasFramebuffer, PortraitTiles::SlotPixels(pending.slot));
}

}  // namespace client
