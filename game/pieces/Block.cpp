/*
 * A block carries a squad of units from one or both sides and settles it when Merge is called.
 * Init gives it a first unit; Merge runs the resolution as a routine: equal units join into the
 * next type, the squad closes ranks, the sides duel, the marker takes the colour of the side with
 * more units, and an emptied block leaves the board. These steps share the characters list, whose
 * order also decides who stands where. Duels run as tracked tasks that Fight waits for, and
 * fightEngaged marks the units taking part.
 */
#include "game/pieces/Block.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/core/Saturating.h"
#include "game/level/GridManager.h"
#include "game/level/LevelSO.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"

namespace {

constexpr int kPlayerSide = 0;
constexpr int kPlayerBase = 0;
// Anchors 0 to 5 of characterPoints serve the player and 6 to 11 the opponent; an index within one
// side is added to its base.
constexpr int kOpponentBase = 6;
constexpr int kSideSpots = 6;

int SideBase(int side) {
    return side == kPlayerSide ? kPlayerBase : kOpponentBase;
}

// 65 % of the way from a to b: near a, leaning towards b.
glm::vec3 Toward(glm::vec3 a, glm::vec3 b) {
    return a + 0.65f * (b - a);
}

// A layout spot: anchor `from`, or the point toward `to` when the two differ.
struct Spot {
    int from;
    int to;
};

constexpr Spot P(int i) {
    return {i, i};
}
// With anchor a at x = 0 and anchor b at x = 2, the unit stands at x = 1.3.
constexpr Spot M(int a, int b) {
    return {a, b};
}

// The spots of a squad of n units, unit 1 first (row n - 1).
constexpr std::array<std::array<Spot, kSideSpots>, kSideSpots> kLayout{{
    {P(0)},
    {M(0, 1), M(0, 2)},
    {P(1), P(0), P(2)},
    {P(1), M(3, 4), P(2), M(3, 5)},
    {P(1), M(3, 4), P(2), M(3, 5), P(0)},
    {P(1), P(4), P(2), P(5), P(0), P(3)},
}};

}  // namespace

void Block::Init(int id, const std::vector<const engine::Template*>& spawnableCharacters, bool preplacement) {
    // Set before the draw, because DrawCharacter looks the unit up by playerID.
    playerID = id;
    const engine::Template* unitTemplate = DrawCharacter(spawnableCharacters, preplacement);
    if (!unitTemplate) {
        engine::Log::Error("Block \"{}\" found no unit type to hold", object().Name());
        ApplyMaterial(id);
        return;
    }
    engine::SceneObject& unit =
        scene().Instantiate(*unitTemplate, transform().Position() + glm::vec3(0.0f, 0.3f, 0.0f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    if (auto* character = unit.GetComponent<Character>()) {
        character->Init(playerID);
        character->Land();
        AddCharacter(*character, AnchorPosition(SideBase(id)));
    } else {
        engine::Log::Error("Unit template \"{}\" has no Character", unitTemplate->Name());
        scene().Destroy(unit);
    }
    ApplyMaterial(id);
}

const engine::Template* Block::DrawCharacter(const std::vector<const engine::Template*>& spawnableCharacters,
                                             bool preplacement) {
    // Range leaves out its upper bound, as the index draw below needs, so the number lies in
    // 0..100.
    engine::Random& random = scene().random();
    // Drawn on every path, so that the tutorial leaves the rest of the run's draws where they were.
    const int number = random.Range(0, 101);
    if (const TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->isTutorial) {
        if (spawnableCharacters.empty()) return nullptr;
        return spawnableCharacters[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(spawnableCharacters.size())))];
    }
    const GridManager* grid = GridManager::Instance();
    const LevelSO* level = grid ? grid->currentLevel : nullptr;
    const CharacterProbabilityContainer* table = level ? level->probabilityContainer : nullptr;
    if (!table) return nullptr;
    return preplacement ? table->GetClampedCharacter(number, playerID)
                        : table->GetCharacterIndex(number, playerID);
}

void Block::ApplyMaterial(int id) {
    if (id < 0 || id > 1) return;
    if (auto* body = mesh.Get()) body->materials = {materials[id]};
}

void Block::EnableSprite(int id) {
    if (auto* body = mesh.Get()) body->SetEnabled(false);
    if (auto* marker = sprite.Get()) {
        marker->SetEnabled(true);
        if (id == 0 || id == 1) marker->color = spriteColor[id];
    }
}

void Block::AddCharacter(Character& c, glm::vec3 pos) {
    c.transform().SetParent(&transform());
    characters.emplace_back(c);
    c.transform().SetPosition(pos);
}

// Takes the unit off the list but leaves it in the scene; the caller disposes of it, as EndDuel
// and MergeCharacters do.
void Block::RemoveCharacter(const Character& c) {
    std::erase_if(characters, [&c](const engine::Ref<Character>& member) { return member.Get() == &c; });
}

// Here id is a unit type, not a side. The first match goes, whichever side it is on, and unlike
// RemoveCharacter this destroys the unit.
void Block::RemoveCharacterWithID(int id) {
    const auto found =
        std::find_if(characters.begin(), characters.end(), [id](const engine::Ref<Character>& c) {
            return c && c->characterData && c->characterData->id == id;
        });
    if (found == characters.end()) return;
    // Fetched before the erase, which invalidates found.
    Character& removed = **found;
    characters.erase(found);
    scene().Destroy(removed.object());
}

int Block::TeamList(int teamid) const {
    return static_cast<int>(
        std::count_if(characters.begin(), characters.end(),
                      [teamid](const engine::Ref<Character>& c) { return c && c->id == teamid; }));
}

Block::CharacterList Block::SideList(int side) const {
    CharacterList list;
    for (const auto& c : characters) {
        if (c && c->id == side) list.push_back(c);
    }
    return list;
}

Block::CharacterList Block::PlayerCharacterList() const {
    return SideList(0);
}

Block::CharacterList Block::EnemyCharacterList() const {
    return SideList(1);
}

// A unit of the same side and type gives its own place, so the newcomer arrives beside its merge
// partner. Otherwise the next spot is used: with one player unit present that is 65 % of the way
// from anchor 0 to anchor 2, the second place of a squad of two.
glm::vec3 Block::FindSameCharacterPosition(int playerid, int characterid) const {
    for (const auto& c : characters) {
        if (c && c->id == playerid && c->characterData && c->characterData->id == characterid)
            return c->transform().Position();
    }
    const int count = TeamList(playerid);
    return NextPlacePosition(count, SideBase(playerid), count);
}

glm::vec3 Block::ArrivalPosition(const Character& unit) const {
    if (unit.id != kPlayerSide) return AnchorPosition(SideBase(unit.id));
    return FindSameCharacterPosition(unit.id, unit.characterData ? unit.characterData->id : -1);
}

glm::vec3 Block::NextPlacePosition(int count, int k, int index) const {
    switch (count) {
        case 0:
            return AnchorPosition(k);
        case 1:
            return Toward(AnchorPosition(k), AnchorPosition(k + (index == 0 ? 1 : 2)));
        case 2:
        case 3:
            return AnchorPosition(k + index);
        default:
            return glm::vec3(0.0f);
    }
}

bool Block::SetPositions(const CharacterList& ch, int k) {
    const std::size_t n = ch.size();
    // An empty squad, or one larger than the table's six rows, stays where it is.
    if (n == 0 || n > kLayout.size()) return false;
    bool moved = false;
    for (std::size_t i = 0; i < n; ++i) {
        // Row n - 1 belongs to a squad of n: the second of four opponents gets M(3, 4), which with
        // k = 6 lies between anchors 9 and 10.
        const Spot spot = kLayout[n - 1][i];
        const glm::vec3 from = AnchorPosition(k + spot.from);
        const glm::vec3 targetPos = spot.from == spot.to ? from : Toward(from, AnchorPosition(k + spot.to));
        moved = false;
        if (auto* unit = ch[i].Get()) moved = SetCharacterPosRot(*unit, targetPos, 0.4f);
    }
    return moved;
}

bool Block::SetCharacterPosRot(Character& c, glm::vec3 pos, float movetime) {
    engine::Transform& body = c.transform();
    // Closer than 0.1 counts as there; this also keeps a near-zero direction out of LookRotation.
    if (glm::distance(body.Position(), pos) < 0.1f) return false;
    body.SetRotation(engine::Transform::LookRotation(pos - body.Position()));
    if (auto* controller = c.animator.Get()) controller->SetBool("Run", true);
    // The unit may be destroyed before its run ends, so the completion holds a Ref and checks it.
    engine::Ref<Character> runner(c);
    engine::Tweens::MoveTo(body, pos, movetime).SetDelay(0.15f).OnComplete([runner] {
        Character* arrived = runner.Get();
        if (!arrived) return;
        if (auto* controller = arrived->animator.Get()) controller->SetBool("Run", false);
        CharacterFaceDirection(*arrived);
    });
    return true;
}

// Restores the resting direction after a run, since SetCharacterPosRot turned the unit toward its
// target.
void Block::CharacterFaceDirection(Character& ch) {
    const glm::vec3 forward = ch.id == 0 ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 0.0f, -1.0f);
    ch.transform().SetRotation(engine::Transform::LookRotation(forward));
}

void Block::AdjustPosition() {
    SetPositions(PlayerCharacterList(), kPlayerBase);
    SetPositions(EnemyCharacterList(), kOpponentBase);
}

engine::Routine Block::IE_AdjustPosition() {
    SetPositions(PlayerCharacterList(), kPlayerBase);
    // 0.6 s covers the 0.15 s delay and the 0.4 s run of SetCharacterPosRot (0.55 s together).
    if (SetPositions(EnemyCharacterList(), kOpponentBase)) co_await engine::Wait(0.6f);
}

// An index out of range or an unset point falls back to the block's own position.
glm::vec3 Block::AnchorPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(characterPoints.size())) return transform().Position();
    if (const auto* point = characterPoints[static_cast<std::size_t>(index)].Get())
        return point->transform().Position();
    return transform().Position();
}

// ---- merging and in-block fights ----

void Block::Merge(std::function<void()> callback) {
    StartRoutine(MergeSequence(std::move(callback)));
}

// The order matters: merging first lets units fight in their joined form, and dominance is judged
// after the losses. An empty callback is allowed.
engine::Routine Block::MergeSequence(std::function<void()> callback) {
    if (CanMerge()) {
        co_await engine::Wait(0.26f);
        co_await engine::Run(MergeCharacters(characters));
        co_await engine::Wait(0.3f);
    }
    co_await engine::Run(IE_AdjustPosition());
    // A fight that empties the block must end before the block is destroyed, 1.8 s after leaving.
    float fightDelay = 0.0f;
    if (GridManager::canFight(characters)) {
        fightDelay = 1.4f;
        co_await engine::Wait(0.8f);
    }
    co_await engine::Run(Fight());
    ValidateDominance();
    if (SquadEmpty()) LeaveBoard();
    // LeaveBoard destroys an emptied block after 1.6 + 0.2 = 1.8 s; waiting 1.4 s leaves about 0.4
    // s for the callback to run.
    if (fightDelay > 0.0f) co_await engine::Wait(fightDelay);
    co_await engine::Run(IE_AdjustPosition());
    if (callback) callback();
}

// True as soon as two units share side and type, even if that type has no next one;
// MergeCharacters then finds no pair and ends at once.
bool Block::CanMerge() const {
    return std::any_of(characters.begin(), characters.end(),
                       [this](const engine::Ref<Character>& c) { return c && FindSameCharacter(*c); });
}

Character* Block::FindSameCharacter(const Character& ch) const {
    if (!ch.characterData) return nullptr;
    for (const auto& entry : characters) {
        Character* c = entry.Get();
        if (c && c != &ch && c->id == ch.id && c->characterData &&
            c->characterData->id == ch.characterData->id)
            return c;
    }
    return nullptr;
}

std::optional<Block::MergePair> Block::FindMergePair(const CharacterList& characterList) const {
    const GridManager* grid = GridManager::Instance();
    if (!grid) return std::nullopt;
    for (const auto& entry : characterList) {
        Character* c = entry.Get();
        // Units in a duel are left out, here and as partners below, since merging would destroy
        // them while FightStart still works on them.
        if (!c || c->fightEngaged) continue;
        Character* m = FindSameCharacter(*c);
        if (!m || m->fightEngaged) continue;
        // characterData is set here, or FindSameCharacter would have found nothing. A type without
        // a next one is passed over and the search goes on to other pairs.
        if (CharacterData* next = grid->GetNextCharacter(*c->characterData))
            return MergePair{engine::Ref<Character>(*c), engine::Ref<Character>(*m), next};
    }
    return std::nullopt;
}

// Joins one pair, then runs itself again on the changed squad until no pair is left. Where type B
// follows type A, two A beside one B become two B, and those join into the type after B.
engine::Routine Block::MergeCharacters(CharacterList characterList) {
    const std::optional<MergePair> pair = FindMergePair(characterList);
    if (!pair) co_return;
    const glm::vec3 firstAt = pair->first->transform().Position();
    const glm::vec3 secondAt = pair->second->transform().Position();
    // Halfway in x and z, at the first unit's height: x = 1 and x = 3 meet at x = 2.
    const glm::vec3 meeting(0.5f * (firstAt.x + secondAt.x), firstAt.y, 0.5f * (firstAt.z + secondAt.z));
    if (glm::distance(firstAt, secondAt) > 0.1f) {
        SetCharacterPosRot(*pair->first, meeting, 0.4f);
        SetCharacterPosRot(*pair->second, meeting, 0.4f);
        co_await engine::Wait(0.3f);
    }
    // Resolved again after the wait, in which either unit may have gone; without both, merging
    // ends here.
    Character* first = pair->first.Get();
    Character* second = pair->second.Get();
    if (!first || !second) co_return;
    const int side = first->id;
    SpawnMergeEffect(side, meeting);
    AudioManager::PlayNamed(SoundNames::Merge);
    Character* merged = SpawnMergedUnit(*pair->next, *first);
    // Both leave the list now although Vanish takes 0.15 s to destroy them; otherwise the next
    // pass could pair them again.
    RemoveCharacter(*first);
    RemoveCharacter(*second);
    if (merged) {
        AddCharacter(*merged, meeting);
        PopIn(*merged);
    }
    Vanish(*first);
    Vanish(*second);
    CharacterData* next = pair->next;
    // Only the player's merges unlock; the board waits while the popup is open.
    if (side == 0 && next->IsLocked()) {
        next->UnLock(scene());
        co_await engine::Until([next] { return !next->islock; });
    }
    co_await engine::Wait(1.0f);
    co_await engine::Run(MergeCharacters(characters));
}

void Block::SpawnMergeEffect(int side, glm::vec3 at) {
    if (side < 0 || side > 1) return;
    const engine::Template* effect = mergeParticle[static_cast<std::size_t>(side)];
    if (!effect) return;
    scene().Instantiate(*effect).transform().SetPosition(at + glm::vec3(0.0f, 1.0f, -0.7f));
}

// The new unit takes its side from merged and is balanced with the old type's data. Null is
// returned when there is no template or its clone has no Character; such a clone is destroyed
// again.
Character* Block::SpawnMergedUnit(const CharacterData& next, const Character& merged) {
    if (!next.Character) {
        engine::Log::Error("Unit type \"{}\" has no unit template to merge into", next.c_name);
        return nullptr;
    }
    engine::SceneObject& object =
        scene().Instantiate(*next.Character, transform().Position() + glm::vec3(0.0f, 0.3f, 0.0f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    auto* unit = object.GetComponent<Character>();
    if (!unit) {
        engine::Log::Error("Unit template \"{}\" has no Character", next.Character->Name());
        scene().Destroy(object);
        return nullptr;
    }
    unit->Init(merged.id);
    if (merged.characterData) unit->BalanceDefaultParameters(*merged.characterData);
    return unit;
}

void Block::PopIn(Character& unit) {
    engine::Transform& body = unit.transform();
    // The zero-length tween acts as a timer: after 0.2 s, when Vanish has finished its 0.15 s
    // shrink, the scale is set to 1 in one step and the punch follows.
    engine::Tweens::ScaleTo(body, 1.0f, 0.0f).SetDelay(0.2f).OnComplete([&body] {
        engine::Tweens::PunchScale(body, glm::vec3(0.1f), 0.15f, 1, 1.0f);
    });
}

void Block::Vanish(Character& unit) {
    engine::Ref<engine::SceneObject> body(unit.object());
    engine::Scene& owner = scene();
    // Captures the scene and a Ref instead of this block, so the removal does not depend on the
    // block still existing.
    engine::Tweens::ScaleTo(unit.transform(), 0.0f, 0.15f).OnComplete([body, &owner] {
        if (auto* gone = body.Get()) owner.Destroy(*gone);
    });
}

// Works in rounds: pair units off, wait for their duels, and look again while canFight holds. With
// three against one, a survivor of the first duel is free to meet another foe in the next round.
engine::Routine Block::Fight() {
    while (GridManager::canFight(characters)) {
        // Foes of the same type are matched first; the second pass takes the units still free.
        co_await engine::Run(PairUp(&GridManager::FindSameCharacterInEnemy));
        co_await engine::Run(PairUp(&GridManager::FindAnyCharacterInEnemy));
        // Both sides present but nobody free to pair (units held by someone else): nothing to wait for.
        if (activeCoroutines.empty()) break;
        co_await engine::Run(WaitForAllCoroutines());
    }
    co_await engine::NextFrame();
}

engine::Routine Block::PairUp(EnemySearch search) {
    // The count is read afresh: a duel may take a dead unit out meanwhile.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character* unit = characters[i].Get();
        // FightStart raises this flag on both partners before its first wait, which keeps a unit
        // out of a second duel.
        if (!unit || unit->fightEngaged) continue;
        Character* foe = search(*unit, characters, false);
        if (!foe) continue;
        StartTrackedCoroutine(FightStart(engine::Ref<Character>(*unit), engine::Ref<Character>(*foe)));
        co_await engine::NextFrame();
    }
}

// Blows land 0.8 s in: 0.1 s to the attack, 0.5 s to the damage effect, 0.2 s to the hit effect
// and the exchange. The refs are read afresh after each wait, because either unit may have gone.
engine::Routine Block::FightStart(engine::Ref<Character> c1, engine::Ref<Character> c2) {
    const std::array<engine::Ref<Character>, 2> duo{c1, c2};
    for (const auto& u : duo) {
        if (Character* unit = u.Get()) {
            unit->fightEngaged = true;
            unit->ShowDisplay(1.3f);
        }
    }
    co_await engine::Wait(0.1f);
    for (const auto& u : duo) {
        if (Character* unit = u.Get(); unit && unit->animator) unit->animator->SetTrigger("Attack");
    }
    co_await engine::Wait(0.5f);
    for (const auto& u : duo) PlaySideEffect(u, &Character::damageParticle);
    co_await engine::Wait(0.2f);
    for (const auto& u : duo) PlaySideEffect(u, &Character::HitParticle);
    Character* first = c1.Get();
    Character* second = c2.Get();
    // If one partner is gone no blows are dealt, but the other still goes through EndDuel and is
    // freed if it has health left.
    if (first && second) Exchange(*first, *second);
    for (const auto& u : duo) {
        if (Character* unit = u.Get()) EndDuel(*unit);
    }
}

// The pointer to member lets one function play both damageParticle and HitParticle; the unit's
// side picks the entry, and a side other than 0 or 1 plays nothing.
void Block::PlaySideEffect(const engine::Ref<Character>& unit, SideEffects Character::*effects) {
    const Character* u = unit.Get();
    if (!u || u->id < 0 || u->id > 1) return;
    if (auto* effect = (u->*effects)[static_cast<std::size_t>(u->id)].Get()) effect->Play();
}

void Block::Exchange(Character& c1, Character& c2) {
    // With no damage on either side the loop below would not end. One positive value is enough, as
    // it brings the other unit to 0.
    if (c1.currentDamage <= 0 && c2.currentDamage <= 0) {
        engine::Log::Warning("Units \"{}\" and \"{}\" deal no damage; their duel is called off",
                             c1.object().Name(), c2.object().Name());
        return;
    }
    // Worked out at once; the bars then tween once to the outcome.
    int health1 = c1.Health();
    int health2 = c2.Health();
    // Both strike in the same round, so both can fall. Health 10 with damage 5 against health 8
    // with damage 3 goes to 7 and 3, then 4 and 0: the first survives with 4.
    while (health1 > 0 && health2 > 0) {
        health1 = std::max(0, Saturating::Sub(health1, c2.currentDamage));
        health2 = std::max(0, Saturating::Sub(health2, c1.currentDamage));
    }
    c1.SetHealth(health1);
    c2.SetHealth(health2);
}

void Block::EndDuel(Character& unit) {
    if (unit.Health() > 0) {
        unit.fightEngaged = false;
        return;
    }
    // Off the list before Death, so that canFight and the next pairing no longer see the fallen
    // unit.
    RemoveCharacter(unit);
    unit.Death();
}

void Block::StartTrackedCoroutine(engine::Routine routine) {
    finishedCoroutines.clear();
    auto task = std::make_unique<engine::Task>(*this, std::move(routine));
    // A routine that is already over would stay in activeCoroutines with nothing to take it out,
    // and WaitForAllCoroutines would not end.
    if (!task->Running()) return;
    // Taken before the move, which leaves task empty.
    engine::Task& started = *task;
    activeCoroutines.push_back(std::move(task));
    OnTaskComplete(started);
}

void Block::OnTaskComplete(engine::Task& t) {
    engine::Task* finished = &t;
    t.Finished.Subscribe(*this, [this, finished](bool) {
        const auto found = std::find_if(
            activeCoroutines.begin(), activeCoroutines.end(),
            [finished](const std::unique_ptr<engine::Task>& task) { return task.get() == finished; });
        if (found == activeCoroutines.end()) return;
        // Moved aside rather than destroyed: this handler runs inside the task's own Finished
        // event, which has to outlive the call. StartTrackedCoroutine or WaitForAllCoroutines
        // clears the list later.
        finishedCoroutines.push_back(std::move(*found));
        activeCoroutines.erase(found);
    });
}

engine::Routine Block::WaitForAllCoroutines() {
    while (!activeCoroutines.empty()) co_await engine::NextFrame();
    finishedCoroutines.clear();
}

void Block::ValidateDominance() {
    if (SquadEmpty()) return;
    // A tie goes to the opponent: two against two shows colour 1. The marker changes, while
    // playerID keeps its value.
    EnableSprite(TeamList(0) <= TeamList(1) ? 1 : 0);
}

// Refs whose unit is gone count as absent, so a list holding nothing but dead refs is empty too.
bool Block::SquadEmpty() const {
    return std::none_of(characters.begin(), characters.end(),
                        [](const engine::Ref<Character>& c) { return c; });
}

// Takes the block out of its cell and blockList at once, so that searches such as
// PowerEffects::WeakestOpponent pass it over while it waits and shrinks. The object itself lives
// on until the tween ends, which gives MergeSequence time to finish.
void Block::LeaveBoard() {
    GridManager* grid = GridManager::Instance();
    if (Gridcell* cell = gridcell.Get()) {
        if (grid) grid->DeLink(*cell, *this);
    }
    gridcell.Reset();
    if (grid) std::erase_if(grid->blockList, [this](const engine::Ref<Block>& b) { return b == this; });
    engine::Ref<engine::SceneObject> self(object());
    engine::Scene& owner = scene();
    engine::Tweens::ScaleTo(transform(), 0.0f, 0.2f).SetDelay(1.6f).OnComplete([self, &owner] {
        if (auto* gone = self.Get()) owner.Destroy(*gone);
    });
}
