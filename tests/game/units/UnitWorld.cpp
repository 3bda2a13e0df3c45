/*
 * Builds a small battle setting in code, with no game content loaded: three unit types, the
 * opponent's copies of them, the authored templates and the services units report to. The
 * constructor wires all of this together, then tests spawn units or blocks and advance the scene
 * with Tick or RunFor.
 */
#include "tests/game/units/UnitWorld.h"

#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "game/authoring/BlockTemplate.h"
#include "game/authoring/UnitTemplates.h"
#include "game/pieces/Block.h"
#include "testsupport/Frames.h"

namespace {

struct TypeDef {
    const char* name;
    UnitKind kind;
    std::vector<int> health;
    std::vector<int> damage;
};

// Entry i holds the values of level i + 1, so damage needs at least as many numbers as health.
// Rewards follow the id: 10, 20, 30.
std::unique_ptr<CharacterData> MakeType(int id, const TypeDef& def) {
    auto type = std::make_unique<CharacterData>();
    type->id = id;
    type->c_name = def.name;
    type->kind = def.kind;
    type->defeatReward = 10 * (id + 1);
    for (std::size_t i = 0; i < def.health.size(); ++i)
        type->upgradeData.push_back({100 * static_cast<int>(i), def.health[i], def.damage[i], {}});
    return type;
}

template <class T>
T& AddService(engine::Scene& scene, const char* name) {
    return scene.CreateObject(name).AddComponent<T>();
}

GridManager& PassiveGrid(engine::Scene& scene) {
    auto& grid = AddService<GridManager>(scene, "GridManager");
    // Its start-up is the match flow's; the units only read and report to it.
    grid.SetEnabled(false);
    return grid;
}

}  // namespace

// Each service is created inside scene, so scene must be constructed before these members.
UnitWorld::UnitWorld()
    : grid(PassiveGrid(scene)),
      match(AddService<MatchData>(scene, "MatchData")),
      tutorial(AddService<TutorialManager>(scene, "TutorialManager")) {
    const TypeDef defs[] = {
        {"brawler", UnitKind::Soldier, {80, 90, 95}, {8, 9, 10}},
        {"pikeman", UnitKind::Spearman, {100, 120, 150}, {10, 12, 15}},
        {"bowman", UnitKind::Archer, {60, 70, 80}, {12, 14, 16}},
    };
    for (const TypeDef& def : defs) {
        // The size is read before the push, so a type's id equals its roster index.
        content.roster.push_back(MakeType(static_cast<int>(content.roster.size()), def));
        CharacterData& type = *content.roster.back();
        // Set before the copy below is made, so the opponent's copy refers to the same template.
        type.Character = &content.TemplateNamed(GameContent::kUnitPrefix + type.c_name);
        match.matchaOpponentData.push_back(std::make_unique<CharacterData>(type));
    }
    UnitTemplates::Author(content);
    BlockTemplate::Author(content);
    // Until a test says otherwise, every block draws a brawler.
    drawTable.allCharacters = {&Type(0)};
    drawTable.container.push_back({0, {Type(0).Character}, {100}, {0}});
    level.probabilityContainer = &drawTable;
    // The grid, the level and the draw table are linked by address, so a UnitWorld must stay where
    // it was built.
    grid.currentLevel = &level;
}

void UnitWorld::Tick(int frames) {
    testsupport::TickFrames(scene, frames);
}

void UnitWorld::RunFor(float seconds) {
    // Rounds up to whole frames. The small subtraction keeps float noise from adding one: 15.0001
    // gives 15, while 15.5 still gives 16.
    Tick(static_cast<int>(std::ceil(seconds / Step() - 1e-3f)));
}

Character& UnitWorld::SpawnUnit(int typeId, int side, glm::vec3 at) {
    engine::SceneObject& object = scene.Instantiate(*Type(typeId).Character);
    object.transform().SetPosition(at);
    auto* unit = object.GetComponent<Character>();
    // Init runs after the unit has been placed, so it already sees the final position.
    unit->Init(side);
    return *unit;
}

Block& UnitWorld::SpawnBlock() {
    return *scene.Instantiate(*content.FindTemplate("block")).GetComponent<Block>();
}

Character& UnitWorld::Enlist(Block& block, int typeId, int side, glm::vec3 at) {
    Character& unit = SpawnUnit(typeId, side, at);
    // The block receives the same point at which the unit already stands.
    block.AddCharacter(unit, at);
    return unit;
}
