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
#include "game/level/GridManager.h"
#include "game/level/LevelSO.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"

namespace {

constexpr int kPlayerBase = 0;
constexpr int kOpponentBase = 6;
constexpr int kSideSpots = 6;

int SideBase(int side) {
    return side == 0 ? kPlayerBase : kOpponentBase;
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

void Block::RemoveCharacter(const Character& c) {
    std::erase_if(characters, [&c](const engine::Ref<Character>& member) { return member.Get() == &c; });
}

void Block::RemoveCharacterWithID(int id) {
    const auto found =
        std::find_if(characters.begin(), characters.end(), [id](const engine::Ref<Character>& c) {
            return c && c->characterData && c->characterData->id == id;
        });
    if (found == characters.end()) return;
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

glm::vec3 Block::FindSameCharacterPosition(int playerid, int characterid) const {
    for (const auto& c : characters) {
        if (c && c->id == playerid && c->characterData && c->characterData->id == characterid)
            return c->transform().Position();
    }
    const int count = TeamList(playerid);
    return NextPlacePosition(count, SideBase(playerid), count);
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
    if (n == 0 || n > kLayout.size()) return false;
    bool moved = false;
    for (std::size_t i = 0; i < n; ++i) {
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
    if (glm::distance(body.Position(), pos) < 0.1f) return false;
    body.SetRotation(engine::Transform::LookRotation(pos - body.Position()));
    if (auto* controller = c.animator.Get()) controller->SetBool("Run", true);
    engine::Ref<Character> runner(c);
    engine::Tweens::MoveTo(body, pos, movetime).SetDelay(0.15f).OnComplete([runner] {
        Character* arrived = runner.Get();
        if (!arrived) return;
        if (auto* controller = arrived->animator.Get()) controller->SetBool("Run", false);
        CharacterFaceDirection(*arrived);
    });
    return true;
}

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
    if (SetPositions(EnemyCharacterList(), kOpponentBase)) co_await engine::Wait(0.6f);
}

glm::vec3 Block::AnchorPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(characterPoints.size())) return transform().Position();
    if (const auto* point = characterPoints[static_cast<std::size_t>(index)].Get())
        return point->transform().Position();
    return transform().Position();
}

void Block::Merge(std::function<void()> callback) {
    // The merge-and-fight sequence comes next; until then the block reports back at once.
    if (callback) callback();
}
