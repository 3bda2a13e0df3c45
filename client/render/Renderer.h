#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "client/render/DrawList.h"
#include "client/render/MeshPass.h"
#include "client/render/ModelPortraits.h"
#include "client/render/QuadPass.h"
#include "client/render/RenderAssets.h"
#include "client/render/SceneCollector.h"

namespace engine {
class Scene;
}  // namespace engine

namespace client {

// Draws a scene as it is now into the bound framebuffer: the main camera's view of the models,
// sprites, shadows, particles and lines, then the world-space and screen UI, and the models that fly
// over the screens. Needs a current
// OpenGL 3.3 core context; reads the scene and never changes it.
class Renderer {
public:
    // Throws std::runtime_error when a shader does not build.
    explicit Renderer(std::unique_ptr<RenderAssets> assets);

    void Render(engine::Scene& scene, glm::ivec2 viewport);
    const DrawList& LastFrame() const { return frame; }
    // How many model pictures were rendered since the renderer was made (each is rendered once).
    std::size_t PortraitsRendered() const { return portraits.Tiles().Rendered(); }

private:
    void DrawModels(MeshPass::Part part);

    std::unique_ptr<RenderAssets> assets;
    SceneCollector collector;
    DrawList frame;
    MeshPass meshes;
    QuadPass quads;
    ModelPortraits portraits;
};

}  // namespace client
