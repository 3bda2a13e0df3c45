/*
 * Creates and fills in the objects that template builders are made of. Child places a new object
 * under its parent in the same scene, and AddEffect and FlyingCoin build on it. The one-shot
 * builder is stored in a template and does its work only when that template is built.
 */
#include "game/authoring/TemplateKit.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "game/units/ParticleAutoPlay.h"

engine::SceneObject& TemplateKit::Child(engine::SceneObject& parent, std::string name,
                                        glm::vec3 localPosition) {
    // The parent is given at creation, so the position set next is relative to it.
    engine::SceneObject& child = parent.scene().CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::MeshRenderer& TemplateKit::AddMesh(engine::SceneObject& object, std::string mesh,
                                           std::vector<glm::vec4> materials) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = std::move(materials);
    return renderer;
}

engine::ParticleEffect& TemplateKit::AddEffect(engine::SceneObject& parent, std::string name,
                                               glm::vec3 localPosition, glm::vec4 colour, float duration) {
    auto& effect = Child(parent, std::move(name), localPosition).AddComponent<engine::ParticleEffect>();
    effect.startColor = colour;
    effect.duration = duration;
    return effect;
}

void TemplateKit::SetOneShotBuilder(engine::Template& effect, glm::vec4 colour, float duration) {
    // Captured by value, because the builder runs after this call's arguments are gone.
    effect.SetBuilder([colour, duration](engine::SceneObject& root) {
        auto& particles = root.AddComponent<engine::ParticleEffect>();
        particles.startColor = colour;
        particles.duration = duration;
        // This burst has no owner to remove it, unlike the effects that UnitTemplates keeps on a
        // unit.
        root.AddComponent<ParticleAutoPlay>().destroyWhenDone = true;
    });
}

void TemplateKit::FlyingCoin(engine::SceneObject& root, float diameter, float takeOffScale, int canvasOrder) {
    // Multiplies with the child's scale: diameter 80 at a take-off scale of 0.5 starts 40 across.
    root.transform().SetLocalScale(glm::vec3(takeOffScale));
    engine::SceneObject& spinning = Child(root, "CoinBody");
    spinning.transform().SetLocalScale(glm::vec3(diameter));
    engine::MeshRenderer& body = AddMesh(spinning, "coin", {});
    body.castShadows = false;
    body.receiveShadows = false;
    body.overCanvasOrder = canvasOrder;
}
