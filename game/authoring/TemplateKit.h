#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/MeshRenderer.h"

// The small steps every procedural template is made of.
class TemplateKit {
public:
    static engine::SceneObject& Child(engine::SceneObject& parent, std::string name,
                                      glm::vec3 localPosition = glm::vec3(0.0f));
    static engine::MeshRenderer& AddMesh(engine::SceneObject& object, std::string mesh,
                                         std::vector<glm::vec4> materials);
    static engine::ParticleEffect& AddEffect(engine::SceneObject& parent, std::string name,
                                             glm::vec3 localPosition, glm::vec4 colour, float duration);
    // A coin that flies over the screen canvases up to canvasOrder: a root that flies and scales (at
    // takeOffScale when cloned) over its child 0, the spinning body, which is `diameter` reference
    // pixels across at unit scale (its local scale, until the flight lifts it into the world).
    static void FlyingCoin(engine::SceneObject& root, float diameter, float takeOffScale, int canvasOrder);
    // A burst cloned where something happens: it plays at once and removes itself when it is over.
    static void SetOneShotBuilder(engine::Template& effect, glm::vec4 colour, float duration);
};
