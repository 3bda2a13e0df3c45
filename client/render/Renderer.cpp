#include "client/render/Renderer.h"

#include <utility>

#include <epoxy/gl.h>

#include "engine/scene/Scene.h"

namespace client {

Renderer::Renderer(std::unique_ptr<RenderAssets> renderAssets)
    : assets(std::move(renderAssets)),
      collector(assets->models, assets->font, assets->pictures),
      meshes(assets->models),
      quads(std::move(assets->fontTexture)) {
    quads.SetPictures(&portraits.Atlas());
}

void Renderer::Render(engine::Scene& scene, glm::ivec2 viewport) {
    collector.Collect(scene, frame, portraits.Tiles());
    portraits.Tiles().Foresee(scene.modelPictures());
    // Into their own framebuffer: the bound one is put back for the frame.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    portraits.RenderQueued(meshes, assets->models);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));

    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(frame.background.x, frame.background.y, frame.background.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    quads.Upload(frame.quads);
    meshes.Upload(frame, assets->models);

    DrawModels(MeshPass::Part::World);

    // The sky lies on the far plane, drawn after the models so that only what they leave shows it.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    quads.Draw(frame.quads, QuadBuffer::Layer::Sky, frame.screenProjection);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    quads.Draw(frame.quads, QuadBuffer::Layer::World, frame.viewProjection);
    glDisable(GL_DEPTH_TEST);
    quads.Draw(frame.quads, QuadBuffer::Layer::WorldUi, frame.viewProjection);
    quads.Draw(frame.quads, QuadBuffer::Layer::Screen, frame.screenProjection);
    glDepthMask(GL_TRUE);
    if (meshes.Has(MeshPass::Part::OverScreens)) {
        // Their own depth: the world's must not hide what flies over the screens.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawModels(MeshPass::Part::OverScreens);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
    }
    quads.Draw(frame.quads, QuadBuffer::Layer::ScreenAbove, frame.screenProjection);
}

void Renderer::DrawModels(MeshPass::Part part) {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // The world is left-handed, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    meshes.Draw(frame, assets->models, part);
}

}  // namespace client
