#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "client/models/ModelLibrary.h"
#include "client/render/DrawList.h"
#include "client/render/ParticlePainter.h"
#include "client/render/UiPainter.h"
#include "client/render/ViewVolume.h"
#include "engine/ui/CanvasOrder.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class Scene;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace client {

// Reads the scene into a DrawList once per frame: one walk over the active objects (linear in their
// number, and into vectors that keep their storage between frames), then the overlays in draw order;
// the screen canvases come in the order the pointer picks them by (a second walk that only looks for
// canvases).
// It only reads: animators are read through their record, never consumed.
class SceneCollector {
public:
    SceneCollector(ModelLibrary& models, const FontAtlas& font, const engine::PictureCatalog& pictures)
        : models(models), ui(font, pictures) {}

    // Model pictures the UI shows are placed in portraits, which queues the new ones for rendering.
    void Collect(engine::Scene& scene, DrawList& out, PortraitTiles& portraits);

private:
    struct Shadow {
        glm::vec3 centre;
        float radius;
        float alpha;
    };

    void Visit(const engine::SceneObject& object);
    void VisitCanvas(const engine::Canvas& canvas);
    void FindNestedCanvases(const engine::SceneObject& object);
    void AddMesh(const engine::MeshRenderer& renderer, const engine::Animator* animator);
    void AddBackdrop();
    // How tall a model stands on screen, in pixels.
    float PixelHeight(const Model& model, const glm::mat4& world) const;
    void AddFigure(const Model& model, const glm::mat4& world, const engine::Animator* animator,
                   DrawList::MeshInstance& instance);
    void PaintSky(DrawList& out) const;
    void PaintWorldOverlays(DrawList& out);
    void PaintSprite(const engine::SpriteRenderer& sprite, QuadBuffer& out) const;
    void PaintLine(const engine::LineRenderer& line, QuadBuffer& out);
    void PaintCanvases(const engine::Scene& scene, DrawList& out);

    ModelLibrary& models;
    UiPainter ui;
    float now = 0.0f;
    bool skyHidden = false;  // the meadow lies behind every pixel
    const engine::Camera* camera = nullptr;
    ViewVolume view;
    DrawList* list = nullptr;

    std::vector<engine::SceneObject*> roots;
    std::vector<const engine::SpriteRenderer*> sprites;
    std::vector<Shadow> shadows;
    std::vector<const engine::ParticleEffect*> effects;
    std::vector<const engine::LineRenderer*> lines;
    std::vector<const engine::Canvas*> worldCanvases;
    engine::CanvasOrder screenCanvases;
    std::vector<glm::vec3> linePoints;
};

}  // namespace client
