/*
 * Registers the arrow's template and supplies the builder that puts it together from a
 * two-coloured mesh, the Arrow component, a launch effect for each side and an impact effect. The
 * Arrow keeps Refs to its effects.
 */
#include "game/authoring/ArrowTemplate.h"

#include <string>

#include "game/authoring/SideColours.h"
#include "game/authoring/TemplateKit.h"
#include "game/content/GameContent.h"
#include "game/units/Arrow.h"
#include "game/units/ParticleAutoPlay.h"

namespace {

constexpr glm::vec4 kShaft{0.55f, 0.38f, 0.22f, 1.0f};
constexpr glm::vec4 kHead{0.70f, 0.72f, 0.76f, 1.0f};
constexpr float kSpeed = 12.0f;  // world units per second: crosses the board in about a second

}  // namespace

const engine::Template& ArrowTemplate::Author(GameContent& content) {
    engine::Template& arrow = content.TemplateNamed(kName);
    // The builder captures nothing, so it does not depend on content when it runs.
    arrow.SetBuilder([](engine::SceneObject& root) { Build(root); });
    return arrow;
}

void ArrowTemplate::Build(engine::SceneObject& root) {
    TemplateKit::AddMesh(root, kName, {kShaft, kHead});
    auto& arrow = root.AddComponent<Arrow>();
    arrow.speed = kSpeed;
    // One index picks the slot, the name and the colour, so these three arrays must keep the same
    // side order.
    for (std::size_t side = 0; side < 2; ++side) {
        arrow.attackParticle[side] = engine::Ref<engine::ParticleEffect>(
            TemplateKit::AddEffect(root, std::string("Launch") + SideColours::kNames[side], glm::vec3(0.0f),
                                   SideColours::kBody[side], 0.3f));
    }
    engine::ParticleEffect& impact =
        TemplateKit::AddEffect(root, "Impact", glm::vec3(0.0f, 0.0f, 0.3f), kHead, 0.4f);
    // Shown when the arrow goes, it plays in place and removes itself.
    impact.object().SetActive(false);
    impact.object().AddComponent<ParticleAutoPlay>().destroyWhenDone = true;
    arrow.hitParticle = engine::Ref<engine::ParticleEffect>(impact);
}
