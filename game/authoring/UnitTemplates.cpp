/*
 * Gives each unit type of the roster a template builder that puts a whole unit together. Author
 * first prepares what the types share, the death burst and the arrow, then refreshes each type's
 * portrait views and stores a closure that calls Build. Build adds the Character component before
 * the rest, because the helpers for models, health bar and effects write their references into it.
 * The side is not known at this point, so a unit starts in the player's look and carries the
 * colours, sprites and effects of both sides. Models, health bar, merge effects and nav agent
 * start switched off.
 */
#include "game/authoring/UnitTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/authoring/ArrowTemplate.h"
#include "game/authoring/SideColours.h"
#include "game/authoring/TemplateKit.h"
#include "game/content/GameContent.h"
#include "game/core/Layers.h"
#include "game/units/Archer.h"
#include "game/units/CharacterData.h"
#include "game/units/CharacterVariants.h"
#include "game/units/HPBar.h"
#include "game/units/ParticleAutoPlay.h"
#include "game/units/Soldier.h"
#include "game/units/Spearman.h"

namespace {

// A unit stands about 0.7 tall with its feet on its origin.
constexpr float kUnitHeight = 0.85f;
constexpr float kUnitRadius = 0.25f;
constexpr glm::vec4 kSkin{0.96f, 0.80f, 0.65f, 1.0f};
constexpr glm::vec4 kTrim{0.62f, 0.64f, 0.68f, 1.0f};
constexpr glm::vec4 kDust{0.76f, 0.68f, 0.54f, 1.0f};
constexpr glm::vec4 kBarBackground{0.10f, 0.10f, 0.10f, 0.8f};

// The result becomes part of the mesh id, so a changed word here needs a mesh of that name. A kind
// without a case of its own falls through to the soldier, just as in AddKind.
const char* KindName(UnitKind kind) {
    switch (kind) {
        case UnitKind::Spearman:
            return "spearman";
        case UnitKind::Archer:
            return "archer";
        case UnitKind::Soldier:
            break;
    }
    return "soldier";
}

// Returns the component as its Character base, so that Build can treat all kinds alike. A new kind
// needs a case here and in KindName, or it becomes a plain Soldier.
Character& AddKind(engine::SceneObject& root, UnitKind kind, const engine::Template* arrow) {
    switch (kind) {
        case UnitKind::Spearman:
            return root.AddComponent<Spearman>();
        case UnitKind::Archer: {
            auto& archer = root.AddComponent<Archer>();
            archer.arrow = arrow;
            // As a child of the unit, the spawn point follows its movement and turning; the offset
            // is in the unit's own axes.
            archer.arrowSpawnPoint = engine::Ref<engine::SceneObject>(
                TemplateKit::Child(root, "ArrowSpawn", {0.1f, 0.45f, 0.25f}));
            return archer;
        }
        case UnitKind::Soldier:
            break;
    }
    return root.AddComponent<Soldier>();
}

// The level is in the mesh id for the renderer.
std::string MeshOf(const CharacterData& type, int level) {
    // Level 2 of an archer gives "unit_archer_2". Levels count from 1, and the callers keep them
    // within the size of upgradeData.
    return std::string("unit_") + KindName(type.kind) + "_" + std::to_string(level);
}

// The player's unit of this type at an upgrade level, as its portrait shows it.
engine::ModelPictures::View PortraitView(const CharacterData& type, int level) {
    // Mesh and colours must stay the same as in AddVariants, or the portrait no longer matches the
    // unit on the field.
    return {MeshOf(type, level), {SideColours::kBody[0], kSkin, kTrim}};
}

// Hidden until Init shows the one of the unit's level.
void AddVariants(engine::SceneObject& root, Character& unit, const CharacterData& type) {
    // One model per entry of upgradeData: three entries give Level1 to Level3, stored as variants
    // 0 to 2. A type with no entries gets a unit without a model.
    const int levels = static_cast<int>(type.upgradeData.size());
    for (int level = 1; level <= levels; ++level) {
        engine::SceneObject& model = TemplateKit::Child(root, "Level" + std::to_string(level));
        model.SetActive(false);
        auto& renderer =
            TemplateKit::AddMesh(model, MeshOf(type, level), {SideColours::kBody[0], kSkin, kTrim});
        auto& variant = model.AddComponent<CharacterVariants>();
        variant.animator = engine::Ref<engine::Animator>(model.AddComponent<engine::Animator>());
        // Both sides' body colours go along, since the mesh above was given the player's.
        variant.meshMaterials.push_back({engine::Ref<engine::MeshRenderer>(renderer), SideColours::kBody, 0});
        unit.variants.emplace_back(variant);
    }
}

engine::Image& AddBarImage(engine::SceneObject& canvas, std::string name, glm::vec2 inset, glm::vec4 colour) {
    engine::SceneObject& object = TemplateKit::Child(canvas, std::move(name));
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    // The anchors stretch the image over the whole canvas and sizeDelta changes that size, so the
    // inset is negated to shrink it. An inset of 4 on the 120 by 18 canvas leaves 116 by 14, with
    // the background showing around it.
    rect.sizeDelta = -inset;
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

void AddHealthDisplay(engine::SceneObject& root, Character& unit) {
    // A quarter of a unit above the unit's nominal height: 0.85 + 0.25 puts the bar at 1.1.
    engine::SceneObject& object = TemplateKit::Child(root, "HealthCanvas", {0.0f, kUnitHeight + 0.25f, 0.0f});
    object.SetActive(false);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.referenceResolution = {120.0f, 18.0f};
    canvas.worldPixelsPerUnit = 200.0f;  // 0.6 by 0.09 world units
    AddBarImage(object, "Background", glm::vec2(0.0f), kBarBackground);
    engine::Image& filler = AddBarImage(object, "Filler", glm::vec2(4.0f), glm::vec4(1.0f));
    filler.fillMethod = engine::Image::FillMethod::Horizontal;
    // The order follows the side ids, 0 the player and 1 the opponent. The filler's colour is
    // white so that the sprite's own colours show.
    unit.healthSprites = {"health_fill_player", "health_fill_opponent"};
    filler.sprite = unit.healthSprites[0];
    unit.canvas = engine::Ref<engine::Canvas>(canvas);
    unit.healthFiller = engine::Ref<engine::Image>(filler);
    // A unit facing a target above or below it must not tip its bar away from the camera.
    root.AddComponent<HPBar>().hpbar = engine::Ref<engine::SceneObject>(object);
}

using EffectRef = engine::Ref<engine::ParticleEffect>;

// Side 1 with "Merge" gives the name "MergeOpponent". The side indexes both arrays without a
// check, so it must be 0 or 1.
EffectRef SideEffect(engine::SceneObject& root, const char* what, int side, glm::vec3 at, float duration) {
    return EffectRef(TemplateKit::AddEffect(root, std::string(what) + SideColours::kNames[side], at,
                                            SideColours::kBody[side], duration));
}

void AddEffects(engine::SceneObject& root, Character& unit) {
    unit.landParticle = EffectRef(TemplateKit::AddEffect(root, "LandDust", glm::vec3(0.0f), kDust, 0.6f));
    engine::ParticleEffect& run = TemplateKit::AddEffect(root, "RunDust", glm::vec3(0.0f), kDust, 0.5f);
    // A run has no fixed length, so its dust repeats, while the landing dust is a single 0.6
    // second burst.
    run.loop = true;
    unit.runParticle = EffectRef(run);
    for (int side = 0; side < 2; ++side) {
        unit.mergeParticles[side] = SideEffect(root, "Merge", side, {0.0f, kUnitHeight * 0.5f, 0.0f}, 0.8f);
        // Shown by PlayMergeEffect, which is what plays it.
        unit.mergeParticles[side]->object().SetActive(false);
        // destroyWhenDone is not turned on here as it is in SetOneShotBuilder: the effect belongs
        // to the unit, whose reference to it has to stay valid for the next merge.
        unit.mergeParticles[side]->object().AddComponent<ParticleAutoPlay>();
        unit.HitParticle[side] = SideEffect(root, "Hit", side, {0.0f, kUnitHeight * 0.6f, 0.0f}, 0.4f);
        unit.damageParticle[side] = SideEffect(root, "Damage", side, {0.0f, kUnitHeight * 0.6f, 0.3f}, 0.4f);
    }
}

// Joins the crowd only when the final battle enables it.
void AddAgent(engine::SceneObject& root, const CharacterData& type) {
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.SetEnabled(false);
    // Radius, acceleration and speed are set while the agent is off, so whoever enables it finds
    // them in place.
    agent.SetRadius(type.agentRadius);
    agent.SetAcceleration(type.agentAcceleration);
    agent.SetSpeed(type.chaseSpeed);
}

void AddCollider(engine::SceneObject& root) {
    root.SetLayer(Layers::kUnit);
    auto& collider = root.AddComponent<engine::CapsuleCollider>();
    collider.radius = kUnitRadius;
    collider.height = kUnitHeight;
    // The origin is at the feet, so the centre is raised by half the height, to 0.425.
    collider.center = {0.0f, kUnitHeight * 0.5f, 0.0f};
}

}  // namespace

void UnitTemplates::Author(GameContent& content) {
    engine::Template& death = content.TemplateNamed("effect:unit_death");
    TemplateKit::SetOneShotBuilder(death, kTrim, 1.0f);
    const engine::Template* arrow = &ArrowTemplate::Author(content);
    for (const auto& type : content.roster) {
        // The closure keeps this plain pointer and not the roster's entry, so the roster must go
        // on owning the data for as long as units can be built.
        CharacterData* data = type.get();
        // Emptied first, so that a second run does not append the same views again; the view of a
        // level is then at index level - 1.
        data->portraitViews.clear();
        for (int level = 1; level <= static_cast<int>(data->upgradeData.size()); ++level)
            data->portraitViews.push_back(PortraitView(*data, level));
        // No unit is built here. The closure holds the death template by reference, which is the
        // content's own object and not a local one, so it is still there when a unit is cloned.
        content.TemplateNamed(GameContent::kUnitPrefix + data->c_name)
            .SetBuilder(
                [data, &death, arrow](engine::SceneObject& root) { Build(root, *data, &death, arrow); });
    }
}

void UnitTemplates::Build(engine::SceneObject& root, CharacterData& type, const engine::Template* deathEffect,
                          const engine::Template* arrow) {
    Character& unit = AddKind(root, type.kind, arrow);
    // Units of one type share this CharacterData, so a change to it reaches all of them.
    unit.characterData = &type;
    unit.deathParticle = deathEffect;
    AddVariants(root, unit, type);
    AddHealthDisplay(root, unit);
    AddEffects(root, unit);
    AddAgent(root, type);
    AddCollider(root);
}
