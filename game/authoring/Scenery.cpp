#include "game/authoring/Scenery.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/MeshRenderer.h"
#include "game/authoring/TemplateKit.h"
#include "game/content/GameContent.h"

namespace {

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

// The x-z bounds of every level's ground together: the largest field the scenery must stand clear of.
std::pair<glm::vec2, glm::vec2> FieldBounds(const GameContent& content) {
    glm::vec2 low(0.0f), high(0.0f);
    for (const LevelTemplateDef& level : content.levelTemplates) {
        for (glm::vec2 p : level.ground) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    return {low, high};
}

}  // namespace

void Scenery::Build(engine::Scene& scene, const GameContent& content) {
    const auto [fieldLow, fieldHigh] = FieldBounds(content);
    engine::SceneObject& scenery = scene.CreateObject("Scenery");
    int index = 0;
    // Along both sides, the odd boulder among the firs.
    for (float z = fieldLow.y + 0.8f; z < fieldHigh.y; z += kStep) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (fieldHigh.x + kSideMargin + 0.3f * static_cast<float>(index % 3));
            AddProp(scenery, index % 4 == 3 ? "rock" : "tree", {x, z}, index);
            ++index;
        }
    }
    // A row behind the castle, which the march view looks towards.
    for (float x = fieldLow.x; x <= fieldHigh.x; x += kStep) {
        AddProp(scenery, "tree", {x, fieldHigh.y + kFarMargin + 0.4f * static_cast<float>(index % 2)}, index);
        ++index;
    }
}
