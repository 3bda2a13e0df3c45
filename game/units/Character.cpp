/*
 * Runs one unit from setup to death: its health bar, its fight with a target, its states and its
 * march to the castle. Init comes first, and BalanceDefaultParameters then adds upgrades on top of
 * its values. Activate sets the target and enters the chase state, after which Update drives
 * currentState. The attack loop begun by StartShooting reaches the foe through Strike and
 * TakeDamage, and health of 0 leads through Die to Death, which destroys the object after a delay.
 * The target reference can go empty at each wait, so the attack code fetches it again afterwards.
 */
#include "game/units/Character.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/core/Saturating.h"
#include "game/level/GridManager.h"
#include "game/units/CharacterData.h"
#include "game/units/CharacterVariants.h"
#include "game/units/ChaseState.h"
#include "game/units/MatchData.h"

namespace {

// Distance to the given castle position below which a marcher has arrived.
constexpr float kCastleReach = 1.0f;
// A marcher that has not closed in by this much for this long is held short of the castle (by the
// crowd at the gate, or by the ground's edge) and counts as arrived, so that a won level always ends.
constexpr float kMarchProgress = 0.05f;
constexpr float kMarchStallSeconds = 3.0f;

// std::fmod keeps the sign of its input, so -30 stays -30 and needs the extra turn to become 330;
// 725 becomes 5.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

}  // namespace

// Floors health at 0 but sets no upper limit. The bar's fill is worked out from maxHealth, so a
// caller changing both sets maxHealth first.
void Character::SetHealth(int value) {
    currentHealth = std::max(0, value);
    if (auto* filler = healthFiller.Get()) engine::Tweens::FillTo(*filler, HealthFraction(), 0.15f);
}

float Character::HealthFraction() const {
    // A unit without a maximum shows an empty bar instead of dividing by zero.
    if (maxHealth <= 0) return 0.0f;
    return std::clamp(static_cast<float>(currentHealth) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

void Character::Init(int id) {
    if (!characterData) {
        engine::Log::Error("Unit \"{}\" has no unit type", object().Name());
        return;
    }
    // Swapped before anything reads characterData, so the health, damage, level and model below
    // all come from the opponent's copy.
    if (id == 1) UseOpponentCopy();
    characterData->ReloadData();
    // Full health first, so that the bar tweens to full rather than dividing by a stale maximum.
    maxHealth = std::max(0, characterData->defaultHealth);
    SetHealth(characterData->defaultHealth);
    currentDamage = characterData->defaultdamage;
    this->id = id;
    HideDisplayInSideColours();
    navmeshAgent = engine::Ref<engine::NavAgent>(object().GetComponent<engine::NavAgent>());
    ShowLevelModel();
    ApplyMaterial(id);
    // Navigation stays off until NavmeshActivate, so the agent does not steer a unit that has not
    // been sent anywhere.
    if (auto* agent = navmeshAgent.Get()) agent->SetEnabled(false);
    if (id == 1) FaceOpponentSide();
}

void Character::UseOpponentCopy() {
    MatchData* match = MatchData::Instance();
    // Without a match or a copy the unit keeps the data it already has.
    if (CharacterData* copy = match ? match->GetAIData(characterData->id) : nullptr) characterData = copy;
}

void Character::HideDisplayInSideColours() {
    if (auto* filler = healthFiller.Get(); filler && (id == 0 || id == 1)) filler->sprite = healthSprites[id];
    // World-space canvases take no pointer input here, so the canvas needs no event camera.
    if (auto* display = canvas.Get()) display->object().SetActive(false);
}

void Character::ShowLevelModel() {
    CharacterVariants* variant = ActiveVariant();
    if (!variant) {
        engine::Log::Error("Unit \"{}\" has no model for level {}", object().Name(), characterData->level);
        return;
    }
    variant->Init();
    // Each level's model has its own animator, so later triggers must go to the one now active.
    animator = variant->animator;
}

void Character::FaceOpponentSide() {
    if (auto* display = canvas.Get()) display->transform().SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    const glm::vec3 euler = transform().EulerAngles();
    transform().SetEulerAngles(glm::vec3(Wrap360(euler.x), 180.0f, Wrap360(euler.z)));
}

// Adds what the reached level has over the first one. With health entries 100, 130 and 170, level
// 3 adds 70, so a unit at 100 gets 170 as both health and maximum. Health builds on the current
// value, so this runs once after Init; a second call would add the boost again.
void Character::BalanceDefaultParameters(const CharacterData& data) {
    const auto& table = data.upgradeData;
    const int level = data.level;
    if (table.empty() || level < 1 || level > static_cast<int>(table.size())) {
        engine::Log::Error("Unit type \"{}\" has no upgrade entry for level {}", data.c_name, level);
        return;
    }
    // Levels start at 1 and the table at 0, so level 3 reads entry 2.
    const auto& reached = table[static_cast<std::size_t>(level - 1)];
    const int boost = Saturating::Sub(reached.upgradeHealth, table.front().upgradeHealth);
    const int boosted = std::max(0, Saturating::Add(currentHealth, boost));
    maxHealth = boosted;
    SetHealth(boosted);
    // Damage starts from the unit type's default, not the current value, so unlike health it does
    // not build up over repeated calls.
    const int ownDamage = characterData ? characterData->defaultdamage : currentDamage;
    currentDamage =
        Saturating::Add(ownDamage, Saturating::Sub(reached.upgradeDamage, table.front().upgradeDamage));
}

void Character::Land() {
    if (auto* controller = animator.Get()) controller->SetTrigger("Landing");
    // A unit of a piece offered hidden (the last move's tray) lands unseen: no dust to play.
    if (object().ActiveInHierarchy()) StartRoutine(LandRoutine());
}

engine::Routine Character::LandRoutine() {
    co_await engine::Wait(0.35f);
    if (auto* dust = landParticle.Get()) dust->Play();
}

void Character::ApplyMaterial(int id) {
    if (CharacterVariants* variant = ActiveVariant()) variant->ApplyMaterial(id);
}

void Character::PlayMergeEffect() {
    if (id < 0 || id > 1) return;
    if (auto* effect = mergeParticles[id].Get()) effect->object().SetActive(true);
}

// Replaces the time left instead of adding to it: with 0.4 s left, a call with 1.3 leaves 1.3, not
// 1.7. A display already open just stays longer or shorter, without growing again.
void Character::ShowDisplay(float t) {
    displayTime = t;
    if (!scene().routines().IsRunning(displayRoutine)) displayRoutine = StartRoutine(DisplayRoutine());
}

engine::Routine Character::DisplayRoutine() {
    if (auto* display = canvas.Get()) {
        // A shrink still running from the last display must not hide this one when it ends.
        engine::Tweens::Kill(display->object());
        display->object().SetActive(true);
        display->transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::ScaleTo(display->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
    }
    while (displayTime > 0.0f) {
        co_await engine::NextFrame();
        displayTime -= scene().clock().DeltaTime();
    }
    if (auto* display = canvas.Get()) {
        // The shrink outlives this routine, so it holds a reference that can go empty if the
        // canvas is destroyed.
        engine::Ref<engine::SceneObject> shown(display->object());
        engine::Tweens::ScaleTo(display->transform(), 0.0f, 0.2f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([shown] {
                if (auto* o = shown.Get()) o->SetActive(false);
            });
    }
    // Cleared while the shrink still runs, so the next ShowDisplay starts a new routine, which
    // kills that shrink.
    displayRoutine = {};
}

void Character::TakeDamage(int damage) {
    // A blow of 45 on 30 health gives -15, which SetHealth raises to 0, and so the test below can
    // be for exactly 0.
    SetHealth(Saturating::Sub(Health(), damage));
    if (currentHealth == 0) Die();
}

void Character::Die() {
    // Only a foe fighting this very unit is released for a new fight; one aiming at another unit
    // keeps its target.
    if (Character* foe = target.Get(); foe && foe->target == this) {
        foe->target.Reset();
        foe->fightEngaged = false;
    }
    // Emptied now because a blow timer may still be running; Strike then finds no target, so the
    // dying unit lands no last blow.
    target.Reset();
    // Leaves the list at once, not when the object is destroyed 1.5 seconds later, so the list
    // does not hold dying units.
    if (GridManager* grid = GridManager::Instance()) {
        std::erase_if(grid->FinalCharacterList,
                      [this](const engine::Ref<Character>& c) { return c == this; });
    }
    StopShooting();
    Death();
}

void Character::Death() {
    // A dying unit can still be hit until its object is gone, and each hit reaches here again; the
    // flag keeps the reward, sound and routine to one.
    if (died) return;
    if (GridManager* grid = GridManager::Instance(); grid && characterData)
        grid->GetDefeatedReward(characterData->defeatReward, id);
    died = true;
    AudioManager::PlayNamed(SoundNames::UnitDeath);
    StartRoutine(DeathRoutine());
}

engine::Routine Character::DeathRoutine() {
    if (auto* controller = animator.Get()) controller->SetTrigger("Death");
    if (CharacterVariants* variant = ActiveVariant()) variant->ChangeGray();
    co_await engine::Wait(1.5f);
    if (deathParticle) {
        engine::SceneObject& effect = scene().Instantiate(*deathParticle);
        effect.transform().SetPosition(transform().Position() + glm::vec3(0.0f, 0.8f, -0.6f));
    }
    scene().Destroy(object());
}

engine::Routine Character::Shoot() {
    return AttackRoutine(1.0f, 1.3f);
}

engine::Routine Character::AttackRoutine(float openingDisplay, std::optional<float> blowDisplay) {
    if (Character* foe = target.Get()) foe->ShowDisplay(openingDisplay);
    co_await engine::Wait(0.1f);
    for (;;) {
        // Fetched anew each round, since the foe may have been destroyed during the wait. Its
        // health is tested too, because a dead foe stays in the scene while its death plays.
        Character* foe = target.Get();
        if (!foe || foe->currentHealth <= 0) {
            target.Reset();
            co_return;
        }
        if (auto* controller = animator.Get()) controller->SetTrigger("Attack");
        // The timer outlives this routine: a blow lands even after the unit left the shoot state.
        engine::Tweens::Float(*this, 0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([this] { Strike(); });
        if (blowDisplay) foe->ShowDisplay(*blowDisplay);
        co_await engine::Wait(characterData->AttackDelay);
    }
}

void Character::Strike() {
    // Read when the blow lands, a second after the swing began: a unit that changed targets
    // meanwhile hits the new one, and one without a target hits nothing.
    Character* foe = target.Get();
    if (!foe) return;
    // Other ids have no side and no particle to index, but the blow still counts.
    if (id == 0 || id == 1) {
        if (auto* effect = damageParticle[id].Get()) effect->Play();
    }
    AudioManager::PlayNamed(SoundNames::Strike);
    foe->TakeDamage(currentDamage);
}

void Character::StartShooting() {
    // Shoot is virtual, so a derived unit's own attack routine runs here and is stopped by the
    // same StopShooting.
    shootTask = std::make_unique<engine::Task>(*this, Shoot());
}

// Ends the attack loop but not a blow timer already started, which still calls Strike. Calling it
// with no task running does nothing.
void Character::StopShooting() {
    if (!shootTask) return;
    shootTask->Stop();
    shootTask.reset();
}

void Character::Activate(Character& newTarget) {
    NavmeshActivate();
    fightEngaged = true;
    // Set before the transition, because the new state's Start runs inside that call and may need
    // the target.
    target = engine::Ref<Character>(newTarget);
    TransitionToState(std::make_unique<ChaseState>());
}

void Character::NavmeshActivate() {
    if (auto* agent = navmeshAgent.Get()) agent->SetEnabled(true);
}

void Character::ResetAnimator() {
    if (auto* controller = animator.Get()) controller->SetTrigger("Restart");
}

// The old state ends before the new one starts, and currentState is already the new one when Start
// runs, so Start may itself change state. Passing null leaves the unit without a state, and Update
// then does nothing.
void Character::TransitionToState(std::unique_ptr<ICharacterState> newState) {
    if (currentState) currentState->End(*this);
    // The replaced state may be the caller; it lives until this call returns and touches nothing after.
    const std::unique_ptr<ICharacterState> replaced = std::exchange(currentState, std::move(newState));
    if (currentState) currentState->Start(*this);
}

void Character::MoveToCastle(glm::vec3 pos, std::function<void()> callback) {
    if (auto* agent = navmeshAgent.Get()) agent->SetDestination(pos);
    SetRunning(true);
    StartRoutine(MarchRoutine(pos, std::move(callback)));
}

engine::Routine Character::MarchRoutine(glm::vec3 pos, std::function<void()> callback) {
    // Tested at once, so a unit already there arrives in the frame it was sent.
    float closest = glm::distance(transform().Position(), pos);
    float closestAt = scene().clock().Time();
    for (float distance = closest; distance >= kCastleReach;
         distance = glm::distance(transform().Position(), pos)) {
        const float now = scene().clock().Time();
        // Small gains add up, since closest moves only once they pass 0.05: from 5.00, a distance
        // of 4.97 keeps the clock running and 4.94 restarts it.
        if (distance < closest - kMarchProgress) {
            closest = distance;
            closestAt = now;
        } else if (now - closestAt >= kMarchStallSeconds) {
            break;
        }
        co_await engine::NextFrame();
    }
    // Arrived and stalled marchers both end here. No wait follows the deactivation, so the
    // callback runs in the same step.
    object().SetActive(false);
    if (callback) callback();
}

// Uses target without a test, so call it only while one is set.
float Character::DistanceToTarget() const {
    return glm::distance(transform().Position(), target->transform().Position());
}

void Character::FaceTarget() {
    const Character* foe = target.Get();
    if (!foe) return;
    const glm::vec3 towards = foe->transform().Position() - transform().Position();
    // Standing on the target gives no direction; keep the last one.
    if (glm::dot(towards, towards) < 1e-8f) return;
    transform().SetRotation(engine::Transform::LookRotation(towards));
}

void Character::ClearPath() {
    if (auto* agent = navmeshAgent.Get()) agent->ResetPath();
}

void Character::RunTowards(glm::vec3 destination, float speed) {
    if (auto* agent = navmeshAgent.Get()) {
        agent->SetDestination(destination);
        agent->SetSpeed(speed);
    }
    SetRunning(true);
}

void Character::SetRunning(bool running) {
    if (auto* dust = runParticle.Get()) {
        // Dust already playing is left alone, so calling this every frame does not restart it.
        if (!running)
            dust->Stop();
        else if (!dust->IsPlaying())
            dust->Play();
    }
    if (auto* controller = animator.Get()) controller->SetBool("Run", running);
}

void Character::Update() {
    if (!currentState) return;
    currentState->Update(*this);
    // Comes after the state's update, so while the unit moves along a path its heading replaces a
    // rotation the state set in the same frame.
    TurnAlongPath();
}

void Character::TurnAlongPath() {
    const engine::NavAgent* agent = navmeshAgent.Get();
    if (!agent || !agent->enabled() || !agent->HasPath()) return;
    const glm::vec3 velocity = agent->Velocity();
    // Height is dropped so the unit stays upright on slopes. The test below uses the squared
    // length, so 0.01 means a speed of 0.1.
    const glm::vec3 heading(velocity.x, 0.0f, velocity.z);
    // Below a crawl the heading is noise from the crowd's avoidance.
    if (glm::dot(heading, heading) < 0.01f) return;
    transform().SetRotation(engine::Transform::LookRotation(heading));
}

// Level 1 uses variant 0. Missing data, or a level with no variant, gives null, so callers test
// the result.
CharacterVariants* Character::ActiveVariant() const {
    if (!characterData) return nullptr;
    const int index = characterData->level - 1;
    if (index < 0 || index >= static_cast<int>(variants.size())) return nullptr;
    return variants[static_cast<std::size_t>(index)].Get();
}
