#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/units/ICharacterState.h"

class CharacterData;
class CharacterVariants;

// One fighting unit: its side, stats, health display, looks per upgrade level and, for the final
// battle, its behaviour state. The unit kinds derive from it.
class Character : public engine::Component {
public:
    int id = 0;  // owning side: 0 the player, 1 the opponent
    engine::Ref<engine::ParticleEffect> landParticle;
    std::array<engine::Ref<engine::ParticleEffect>, 2> mergeParticles;
    std::array<engine::Ref<engine::ParticleEffect>, 2> HitParticle;
    std::array<std::string, 2> healthSprites;  // the bar's fill picture per side
    CharacterData* characterData = nullptr;    // the shared type, or the opponent's copy after Init
    const engine::Template* dieEffectTemplate = nullptr;
    std::array<engine::Ref<engine::ParticleEffect>, 2> damageParticle;
    engine::Ref<engine::Canvas> canvas;  // world-space health display
    engine::Ref<engine::Image> healthFiller;
    const engine::Template* deathParticle = nullptr;
    std::vector<const engine::Template*> splatterDeathParticle;
    bool fightEngaged = false;
    engine::Ref<engine::NavAgent> navmeshAgent;  // disabled until the final battle
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleEffect> runParticle;
    std::vector<engine::Ref<CharacterVariants>> variants;  // one per upgrade level
    int currentHealth = 0;
    int currentDamage = 0;
    int maxHealth = 0;
    std::unique_ptr<ICharacterState> currentState;
    engine::Ref<Character> target;
    std::unique_ptr<engine::Task> shootTask;
    float displayTime = 1.0f;
    engine::RoutineHandle displayRoutine;  // at most one display routine per unit
    bool died = false;

    int Health() const { return currentHealth; }
    // Never below 0; the bar follows over 0.15 s.
    void SetHealth(int value);

    void Init(int id);
    // Carries what the upgrades of a merged unit's type added over its level 1 into this unit.
    void BalanceDefaultParameters(const CharacterData& data);
    void Land();
    void ApplyMaterial(int id);
    void PlayMergeEffect();
    void ShowDisplay(float t);

    virtual void TakeDamage(int damage);
    // Leaves the final battle and starts dying.
    void Die();
    void Death();
    // The attack routine the shoot state runs as a task.
    virtual engine::Routine Shoot();

    // The final battle: engaged with a target and chasing it.
    void Activate(Character& newTarget);
    // Free to move, with no target yet; the states find one.
    void NavmeshActivate();
    void ResetAnimator();
    void TransitionToState(std::unique_ptr<ICharacterState> newState);
    // Marches to pos and vanishes there, calling back on arrival.
    void MoveToCastle(glm::vec3 pos, std::function<void()> callback);

    // What the behaviour states do with the unit. The distance needs a target.
    float DistanceToTarget() const;
    void FaceTarget();
    void ClearPath();
    void RunTowards(glm::vec3 destination, float speed);
    // The "Run" flag with the running dust.
    void SetRunning(bool running);
    // The kind's attack routine as the unit's shootTask.
    void StartShooting();
    void StopShooting();

protected:
    // The per-frame step: runs the behaviour state, when there is one.
    void Update() override;
    // Attack loop shared by the kinds: a display on the target, then every AttackDelay seconds the
    // "Attack" trigger and a blow timer, until the target is gone or dead.
    engine::Routine AttackRoutine(float openingDisplay, std::optional<float> blowDisplay);
    // The end of a blow's 1 s timer: the melee blow lands on whatever the unit targets by then.
    virtual void Strike();

private:
    void UseOpponentCopy();
    void HideDisplayInSideColours();
    void ShowLevelModel();
    CharacterVariants* ActiveVariant() const;
    float HealthFraction() const;
    void FaceOpponentSide();
    // The crowd moves the unit but leaves turning to it: face where it walks.
    void TurnAlongPath();
    engine::Routine LandRoutine();
    engine::Routine DisplayRoutine();
    engine::Routine DeathRoutine();
    engine::Routine MarchRoutine(glm::vec3 pos, std::function<void()> callback);
};
