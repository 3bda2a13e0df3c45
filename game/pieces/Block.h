#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/SpriteRenderer.h"

class Character;
class CharacterData;
class Gridcell;

// One cell-sized part of a piece and, once placed, the occupant of a board cell: it carries a squad of
// units of one side or both and lays them out on its anchor points.
class Block : public engine::Component {
public:
    using CharacterList = std::vector<engine::Ref<Character>>;

    int playerID = 0;
    engine::Ref<Gridcell> gridcell;
    std::array<glm::vec4, 2> materials{};  // the body's colour per side
    engine::Ref<engine::MeshRenderer> mesh;
    CharacterList characters;  // both sides, in order of arrival; each a child of the block
    // 0-5 the player's anchor points, 6-11 the opponent's.
    std::vector<engine::Ref<engine::SceneObject>> characterPoints;
    std::array<const engine::Template*, 2> mergeParticle{};
    engine::Ref<engine::SpriteRenderer> sprite;
    std::array<glm::vec4, 2> spriteColor{};
    std::vector<std::unique_ptr<engine::Task>> activeCoroutines;

    // Gives the block its side and its first unit, drawn from the level's table (or, in the tutorial,
    // from spawnableCharacters).
    void Init(int id, const std::vector<const engine::Template*>& spawnableCharacters, bool preplacement);
    void ApplyMaterial(int id);
    void EnableSprite(int id);

    void AddCharacter(Character& c, glm::vec3 pos);
    void RemoveCharacter(const Character& c);
    void RemoveCharacterWithID(int id);
    // The number of units of side teamid.
    int TeamList(int teamid) const;
    CharacterList PlayerCharacterList() const;
    CharacterList EnemyCharacterList() const;

    // Where an arriving unit is first put: on its future merge partner, or near its next spot.
    glm::vec3 FindSameCharacterPosition(int playerid, int characterid) const;
    // Where a unit poured in from a dropped piece first stands: a player's on its merge partner (or
    // near its next spot), an opponent's on its side's first point, from where it walks to its place.
    glm::vec3 ArrivalPosition(const Character& unit) const;
    glm::vec3 NextPlacePosition(int count, int k, int index) const;

    // Sends the units of ch to their spots from anchor base k; true when the last one had to move.
    bool SetPositions(const CharacterList& ch, int k);
    bool SetCharacterPosRot(Character& c, glm::vec3 pos, float movetime);
    static void CharacterFaceDirection(Character& ch);
    void AdjustPosition();
    // As AdjustPosition, waiting for the opponent's units to arrive when the last one moved.
    engine::Routine IE_AdjustPosition();

    // The resolution sequence after units joined the squad: merges, duels, layout, the marker's tint
    // and, for an emptied block, its leaving the board; callback (may be empty) is called at its end.
    void Merge(std::function<void()> callback);
    // Some unit has an equal one (same side and type); the type chain and duels are not looked at.
    bool CanMerge() const;
    Character* FindSameCharacter(const Character& ch) const;
    // Merges the first qualifying pair of equal units, then the next pairs of the squad, one at a time.
    engine::Routine MergeCharacters(CharacterList characterList);
    // Duel bouts, type pairs first, while both sides are in the squad.
    engine::Routine Fight();
    engine::Routine FightStart(engine::Ref<Character> c1, engine::Ref<Character> c2);
    void ValidateDominance();
    void StartTrackedCoroutine(engine::Routine routine);
    void OnTaskComplete(engine::Task& t);
    engine::Routine WaitForAllCoroutines();

private:
    using EnemySearch = Character* (*)(const Character&, const CharacterList&, bool);
    struct MergePair {
        engine::Ref<Character> first;
        engine::Ref<Character> second;
        CharacterData* next = nullptr;
    };

    engine::Routine MergeSequence(std::function<void()> callback);
    std::optional<MergePair> FindMergePair(const CharacterList& characterList) const;
    void SpawnMergeEffect(int side, glm::vec3 at);
    Character* SpawnMergedUnit(const CharacterData& next, const Character& merged);
    void PopIn(Character& unit);
    void Vanish(Character& unit);
    engine::Routine PairUp(EnemySearch search);
    using SideEffects = std::array<engine::Ref<engine::ParticleEffect>, 2>;
    // Plays the unit's own side's effect of the array.
    static void PlaySideEffect(const engine::Ref<Character>& unit, SideEffects Character::*effects);
    static void Exchange(Character& c1, Character& c2);
    void EndDuel(Character& unit);
    bool SquadEmpty() const;
    void LeaveBoard();

    // A task may not be destroyed by its own Finished handlers: finished ones wait here until the
    // block's next fight step.
    std::vector<std::unique_ptr<engine::Task>> finishedCoroutines;

    const engine::Template* DrawCharacter(const std::vector<const engine::Template*>& spawnableCharacters,
                                          bool preplacement);
    glm::vec3 AnchorPosition(int index) const;
    CharacterList SideList(int side) const;
};
