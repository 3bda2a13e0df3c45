#include "game/authoring/Scenery.h"

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/MeshRenderer.h"
#include "game/authoring/TemplateKit.h"

namespace {

// Just outside the largest field the levels author (x-z bounds of its ground).
constexpr glm::vec2 kFieldLow{-6.3f, -7.1f};
constexpr glm::vec2 kFieldHigh{6.3f, 14.1f};
// Props stand this far out from the field's sides and its far edge, this far apart.
constexpr float kSideMargin = 0.6f;
constexpr float kFarMargin = 1.0f;
constexpr float kStep = 2.4f;

void AddProp(engine::SceneObject& parent, const char* mesh, glm::vec2 at, int index) {
    // A fixed pattern rather than the scene's random source, which the game's draws must own alone.
    const float variety = static_cast<float>((index * 7) % 5) / 4.0f;
    engine::SceneObject& prop = TemplateKit::Child(parent, mesh, {at.x, 0.0f, at.y});
    prop.transform().SetLocalScale(glm::vec3(0.8f + 0.4f * variety));
    prop.transform().SetLocalEulerAngles({0.0f, 360.0f * variety, 0.0f});
    TemplateKit::AddMesh(prop, mesh, {glm::vec4(1.0f)}).castShadows = false;
}

}  // namespace

void Scenery::Build(engine::Scene& scene) {
    engine::SceneObject& scenery = scene.CreateObject("Scenery");
    int index = 0;
    // Along both sides, the odd boulder among the firs.
    for (float z = kFieldLow.y + 0.8f; z < kFieldHigh.y; z += kStep) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kFieldHigh.x + kSideMargin + 0.3f * static_cast<float>(index % 3));
            AddProp(scenery, index % 4 == 3 ? "rock" : "tree", {x, z}, index);
            ++index;
        }
    }
    // A row behind the castle, which the march view looks towards.
    for (float x = kFieldLow.x; x <= kFieldHigh.x; x += kStep) {
        AddProp(scenery, "tree", {x, kFieldHigh.y + kFarMargin + 0.4f * static_cast<float>(index % 2)},
                index);
        ++index;
    }
}
