#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/content/GameContent.h"
#include "game/level/GridManager.h"
#include "game/level/LevelSO.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"
#include "game/units/MatchData.h"

class Block;

// A scene with just what units and blocks call into (a passive GridManager, the opponent's roster
// copies, the tutorial flag) and a roster of three types on the real unit and block templates:
//   id 0 "brawler" soldier: health 80, 90, 95; damage 8, 9, 10
//   id 1 "pikeman" spearman: health 100, 120, 150; damage 10, 12, 15
//   id 2 "bowman" archer: health 60, 70, 80; damage 12, 14, 16
// The level's draw table yields brawlers only.
class UnitWorld {
public:
    UnitWorld();

    float Step() { return scene.clock().FixedStep(); }
    void Tick(int frames = 1);
    void RunFor(float seconds);

    CharacterData& Type(int id) { return *content.roster.at(static_cast<std::size_t>(id)); }
    CharacterData& OpponentType(int id) { return *match.GetAIData(id); }
    // A clone of the type's template, initialised for side.
    Character& SpawnUnit(int typeId, int side, glm::vec3 at = glm::vec3(0.0f));
    // A clone of the "block" template at the origin, not yet initialised.
    Block& SpawnBlock();
    // A unit of the type put into the block's squad at once.
    Character& Enlist(Block& block, int typeId, int side, glm::vec3 at);

    engine::Scene scene;
    GameContent content;
    LevelSO level;
    CharacterProbabilityContainer drawTable;
    GridManager& grid;
    MatchData& match;
    TutorialManager& tutorial;
};
