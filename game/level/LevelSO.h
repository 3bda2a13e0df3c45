#pragma once

#include <string>
#include <vector>

#include "engine/scene/Template.h"

class CharacterProbabilityContainer;

// Whose turn it is.
enum class GameChance : int { Player = 0, AI = 1, None = 2 };

// One authored level: moves, reward, camera, difficulty, the opponent's odds, the pieces of both
// sides and the unit draw table.
class LevelSO {
public:
    enum class Hardness : int { Easy = 0, Hard = 1, SuperHard = 2 };

    // The opponent's placement intent: cumulative upper bounds on the 0..100 scale.
    struct AIPlacementProbability {
        enum class PlacementType : int { Empty = 0, Merge = 1, Attack = 2, Any = 3 };

        int empty = 0;
        int merge = 0;
        int attack = 0;

        PlacementType GetPlacementType(int number) const;
    };

    std::string name;  // for logs and validation messages
    const engine::Template* levelObject = nullptr;
    int moves = 0;
    int reward = 0;
    float cameraSize = 10.0f;
    Hardness hardness = Hardness::Easy;
    AIPlacementProbability aiPlacementProbability;
    std::vector<const engine::Template*> playerSpawnableBlocks;
    std::vector<const engine::Template*> AiSpawnableBlocks;
    const CharacterProbabilityContainer* probabilityContainer = nullptr;
};

using PlacementType = LevelSO::AIPlacementProbability::PlacementType;
