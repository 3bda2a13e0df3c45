#include "client/render/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "client/anim/AnimationReader.h"
#include "client/anim/FigureRig.h"
#include "client/anim/UnitPose.h"
#include "client/render/CanvasPlacement.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/SpriteRenderer.h"

namespace client {

namespace {

constexpr glm::vec4 kShadow{0.05f, 0.08f, 0.04f, 0.32f};
constexpr float kShadowRadius = 0.24f;
constexpr float kShadowLift = 0.012f;
// The meadow lies below the field's earth edge, so the field reads as a raised plateau on it.
constexpr float kBackdropHeight = -1.4f;
// Figures shorter than this on screen are drawn with their coarse twin: at phone size the difference
// is a pixel or two, and the triangles are what software rendering pays for.
constexpr float kCoarseBelowPixels = 64.0f;
// How far past its rest bounds a posed figure may reach (arms up, a jump, a fall).
constexpr float kPoseReach = 1.6f;
// Screen depth that the screen projection puts just in front of the far plane.
constexpr float kFarPlane = -0.9999f;

// Stable and allocation-free; the lists it sorts are short and mostly in order already.
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

// Neighbouring figures breathe and stride out of step.
float PhaseAt(const glm::mat4& world) {
    const float n = std::sin(world[3].x * 12.9898f + world[3].z * 78.233f) * 43758.5453f;
    return n - std::floor(n);
}

// Whether the square of side `extent` on the level plane through centre lies behind every pixel,
// inside the depth range: then the sky cannot show anywhere. The screen's corners suffice, as the
// part of the square that the view sees is convex on screen.
bool FillsView(const glm::mat4& viewProjection, glm::vec3 centre, float extent) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const auto unproject = [&](glm::vec2 ndc, float depth) {
        const glm::vec4 p = inverse * glm::vec4(ndc, depth, 1.0f);
        return glm::vec3(p) / p.w;
    };
    for (glm::vec2 corner :
         {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(-1.0f, 1.0f)}) {
        const glm::vec3 nearPoint = unproject(corner, -1.0f);
        const glm::vec3 farPoint = unproject(corner, 1.0f);
        const float rise = farPoint.y - nearPoint.y;
        if (std::abs(rise) < 1e-6f) return false;
        const float t = (centre.y - nearPoint.y) / rise;
        if (t <= 0.0f || t >= 1.0f) return false;
        const glm::vec3 hit = glm::mix(nearPoint, farPoint, t);
        const float reach = 0.49f * extent;
        if (std::abs(hit.x - centre.x) > reach || std::abs(hit.z - centre.z) > reach) return false;
    }
    return true;
}

glm::vec4 Slot(const std::vector<glm::vec4>& materials, std::size_t slot) {
    if (slot < materials.size()) return materials[slot];
    return materials.empty() ? glm::vec4(1.0f) : materials.front();
}

}  // namespace

void SceneCollector::Collect(engine::Scene& scene, DrawList& out, PortraitTiles& portraits) {
    out.Clear();
    ui.BeginFrame(&scene.modelPictures(), &portraits, scene.clock().Time());
    list = &out;
    now = scene.clock().Time();
    skyHidden = false;
    sprites.clear();
    shadows.clear();
    effects.clear();
    lines.clear();
    worldCanvases.clear();

    out.screen = glm::max(scene.ScreenSize(), glm::ivec2(1));
    out.screenProjection =
        glm::ortho(0.0f, static_cast<float>(out.screen.x), 0.0f, static_cast<float>(out.screen.y));
    // The camera the game's pointer rays use.
    camera = engine::Camera::Main(scene);
    if (camera) {
        out.hasCamera = true;
        out.orthographic = camera->orthographic;
        out.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        out.towardsCamera = -camera->transform().Forward();
        out.background = camera->backgroundColor;
        view.Set(out.viewProjection);
    }
    scene.RootObjects(roots);
    for (const engine::SceneObject* root : roots) Visit(*root);
    if (camera) AddBackdrop();

    if (!skyHidden) PaintSky(out);
    if (camera) PaintWorldOverlays(out);
    PaintCanvases(scene, out);
    list = nullptr;
}

void SceneCollector::Visit(const engine::SceneObject& object) {
    if (!object.ActiveSelf()) return;
    const engine::Animator* animator = nullptr;
    for (const auto& component : object.Components()) {
        if (const auto* canvas = dynamic_cast<const engine::Canvas*>(component.get())) {
            // A canvas's subtree is UI, drawn from the UI model after the world.
            VisitCanvas(*canvas);
            return;
        }
        if (const auto* a = dynamic_cast<const engine::Animator*>(component.get())) animator = a;
    }
    for (const auto& component : object.Components()) {
        const engine::Component* c = component.get();
        if (!c->enabled()) continue;
        if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(c)) {
            AddMesh(*mesh, animator);
        } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(c)) {
            sprites.push_back(sprite);
        } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(c)) {
            if (effect->IsPlaying()) effects.push_back(effect);
        } else if (const auto* line = dynamic_cast<const engine::LineRenderer*>(c)) {
            lines.push_back(line);
        }
    }
    for (const engine::Transform* child : object.transform().Children()) Visit(child->Object());
}

void SceneCollector::VisitCanvas(const engine::Canvas& canvas) {
    // Screen canvases come from the order the pointer uses too.
    if (canvas.enabled() && canvas.renderMode == engine::Canvas::RenderMode::WorldSpace)
        worldCanvases.push_back(&canvas);
    FindNestedCanvases(canvas.object());
}

// A canvas inside a canvas draws as a root of its own.
void SceneCollector::FindNestedCanvases(const engine::SceneObject& object) {
    for (const engine::Transform* child : object.transform().Children()) {
        const engine::SceneObject& o = child->Object();
        if (!o.ActiveSelf()) continue;
        if (const auto* canvas = o.GetComponent<engine::Canvas>()) {
            VisitCanvas(*canvas);
        } else {
            FindNestedCanvases(o);
        }
    }
}

void SceneCollector::AddMesh(const engine::MeshRenderer& renderer, const engine::Animator* animator) {
    if (!camera) return;
    DrawList::MeshInstance instance;
    instance.model = models.Find(renderer.mesh);
    const glm::mat4 world = renderer.transform().LocalToWorldMatrix();
    {
        const Model& full = models.Get(instance.model);
        // Off-screen models (the castle before the march, a tray at rest) cost the software rasteriser
        // their whole vertex work; a figure's reach grows with its pose.
        if (!view.Sees(world, full.boundsMin, full.boundsMax, full.figure ? kPoseReach : 1.0f)) return;
        if (full.coarse >= 0 && PixelHeight(full, world) < kCoarseBelowPixels) instance.model = full.coarse;
    }
    const Model& model = models.Get(instance.model);
    instance.firstBone = static_cast<int>(list->bones.size());
    for (std::size_t slot = 0; slot < 3; ++slot) instance.colours[slot] = Slot(renderer.materials, slot);
    if (renderer.overCanvasOrder) {
        instance.overScreens = true;
        list->overScreensOrder =
            std::max(list->overScreensOrder.value_or(*renderer.overCanvasOrder), *renderer.overCanvasOrder);
    }
    if (model.figure) {
        AddFigure(model, world, animator, instance);
    } else {
        list->bones.push_back(world);
    }
    list->meshes.push_back(instance);
}

float SceneCollector::PixelHeight(const Model& model, const glm::mat4& world) const {
    const auto screenY = [&](glm::vec3 local) {
        const glm::vec4 clip = list->viewProjection * world * glm::vec4(local, 1.0f);
        return clip.y / clip.w * 0.5f * static_cast<float>(list->screen.y);
    };
    return std::abs(screenY({0.0f, model.boundsMax.y, 0.0f}) - screenY({0.0f, model.boundsMin.y, 0.0f}));
}

void SceneCollector::AddBackdrop() {
    const glm::vec3 eye = camera->transform().Position();
    const glm::vec3 forward = camera->transform().Forward();
    if (forward.y > -0.05f) return;  // a camera looking up sees no meadow
    // Centred where the view's middle meets the meadow, and wide enough to reach past every edge.
    const glm::vec3 centre = eye + forward * ((kBackdropHeight - eye.y) / forward.y);
    const float extent = camera->orthographic ? 10.0f * camera->orthographicSize : 2.0f * camera->farClip;
    DrawList::MeshInstance instance;
    instance.model = models.BackdropIndex();
    instance.firstBone = static_cast<int>(list->bones.size());
    list->bones.push_back(
        glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(extent, 1.0f, extent)));
    list->meshes.push_back(instance);
    // Drawn after the models, the sky costs a depth test on every pixel even where nothing shows it.
    skyHidden = FillsView(list->viewProjection, centre, extent);
}

void SceneCollector::AddFigure(const Model& model, const glm::mat4& world, const engine::Animator* animator,
                               DrawList::MeshInstance& instance) {
    AnimationState state;
    state.now = now;
    if (animator) state = AnimationReader::Read(*animator, now);
    const FigurePose pose = UnitPose::Evaluate(state, model.attack, PhaseAt(world));
    const std::size_t first = list->bones.size();
    list->bones.resize(first + kBoneCount);
    FigureRig::Bones(world, model, pose,
                     std::span<glm::mat4, kBoneCount>(list->bones.data() + first, kBoneCount));
    instance.grey = pose.grey;

    // The shadow stays on the ground under a jump, and shrinks and fades as the figure rises or falls.
    const float scale = glm::length(glm::vec3(world[0]));
    const float lift = glm::clamp(pose.offset.y * 3.0f, 0.0f, 0.6f);
    shadows.push_back({glm::vec3(world[3]) + glm::vec3(0.0f, kShadowLift, 0.0f),
                       kShadowRadius * scale * (1.0f - 0.4f * lift),
                       (1.0f - lift) * (1.0f - 0.6f * pose.grey)});
}

void SceneCollector::PaintSky(DrawList& out) const {
    const glm::vec4 base = out.background;
    const glm::vec4 top = glm::mix(base, glm::vec4(1.0f), 0.3f);
    const glm::vec4 horizon = glm::mix(base, glm::vec4(1.0f, 0.97f, 0.9f, 1.0f), 0.45f);
    out.quads.Begin(QuadBuffer::Layer::Sky);
    out.quads.Gradient({glm::vec2(0.0f), glm::vec2(out.screen)}, kFarPlane, {horizon, horizon, top, top});
}

void SceneCollector::PaintWorldOverlays(DrawList& out) {
    QuadBuffer& quads = out.quads;
    quads.Begin(QuadBuffer::Layer::World);
    InsertionSort(sprites, [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const engine::SpriteRenderer* sprite : sprites) PaintSprite(*sprite, quads);
    for (const Shadow& shadow : shadows) {
        const glm::vec3 x(shadow.radius, 0.0f, 0.0f);
        const glm::vec3 z(0.0f, 0.0f, shadow.radius);
        glm::vec4 colour = kShadow;
        colour.w *= shadow.alpha;
        const glm::vec3 c = shadow.centre;
        quads.Quad({c - x - z, c + x - z, c + x + z, c - x + z}, colour, QuadShape::Disc, glm::vec2(1.0f),
                   0.0f, 0.9f);
    }
    const ParticlePainter::Billboard facing{camera->transform().Right(), camera->transform().Up()};
    for (const engine::ParticleEffect* effect : effects) ParticlePainter::Paint(*effect, now, facing, quads);
    for (const engine::LineRenderer* line : lines) PaintLine(*line, quads);
}

void SceneCollector::PaintSprite(const engine::SpriteRenderer& sprite, QuadBuffer& out) const {
    const auto corners = sprite.WorldCorners();
    const glm::vec2 half = sprite.size * 0.5f;
    // Sprites are rounded squares (a block's marker); the radius follows the shorter side.
    const float radius = 0.2f * std::min(sprite.size.x, sprite.size.y);
    out.Quad(corners, sprite.color, QuadShape::Rounded, half, radius, 0.0f);
}

void SceneCollector::PaintLine(const engine::LineRenderer& line, QuadBuffer& out) {
    line.WorldPositions(linePoints);
    if (line.loop && linePoints.size() > 2) linePoints.push_back(linePoints.front());
    const glm::vec3 view = list->towardsCamera;
    const float half = line.width * 0.5f;
    for (std::size_t i = 0; i + 1 < linePoints.size(); ++i) {
        const glm::vec3 a = linePoints[i];
        const glm::vec3 b = linePoints[i + 1];
        const glm::vec3 across = glm::cross(b - a, view);
        if (glm::length(across) < 1e-6f) continue;
        const glm::vec3 side = glm::normalize(across) * half;
        const float length = glm::length(b - a);
        out.Quad({a - side, b - side, b + side, a + side}, line.color, QuadShape::Solid,
                 {length * 0.5f, half});
    }
}

void SceneCollector::PaintCanvases(const engine::Scene& scene, DrawList& out) {
    QuadBuffer& quads = out.quads;
    quads.Begin(QuadBuffer::Layer::WorldUi);
    if (camera) {
        const glm::vec3 eye = camera->transform().Position();
        const glm::vec3 forward = camera->transform().Forward();
        // Far bars first, so nearer ones overlap them.
        InsertionSort(worldCanvases, [&](const engine::Canvas* a, const engine::Canvas* b) {
            return glm::dot(a->transform().Position() - eye, forward) >
                   glm::dot(b->transform().Position() - eye, forward);
        });
        for (const engine::Canvas* canvas : worldCanvases)
            ui.Paint(*canvas,
                     CanvasPlacement::World(*canvas, camera->transform().Right(), camera->transform().Up()),
                     quads);
    }
    quads.Begin(QuadBuffer::Layer::Screen);
    bool above = false;
    for (const engine::Canvas* canvas :
         screenCanvases.Collect(scene, engine::Canvas::RenderMode::ScreenSpace)) {
        if (!above && out.overScreensOrder && canvas->sortingOrder > *out.overScreensOrder) {
            above = true;
            quads.HideCovered();
            quads.Begin(QuadBuffer::Layer::ScreenAbove);
        }
        ui.Paint(*canvas, CanvasPlacement::Screen(*canvas), quads);
    }
    quads.HideCovered();
}

}  // namespace client
