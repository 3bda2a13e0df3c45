#pragma once

#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "game/level/LevelSO.h"

// One step of a tutorial script, as authored in tutorial.json.
struct TutorialData {
    // The event that makes a step the current one. The game reports Placed, Complete and
    // FinalBattle; step 0 starts without waiting.
    enum class State : int {
        Drag = 0,
        Placed = 1,
        Merged = 2,
        AIPlaced = 3,
        AIMerged = 4,
        Complete = 5,
        FinalBattle = 6
    };

    // What a step may do as it starts.
    enum class StartEvent : int { None, StartMainFight, EnableTextBox, DisableTextBox, ResetPRogressBar };

    int index = 0;  // authoring number, equal to the step's place in the script
    std::string title;
    bool showTextbox = false;
    std::string message;
    bool isHand = false;
    bool isLine = false;
    StartEvent startfunction = StartEvent::None;
    const engine::Template* spawnBlockSystem = nullptr;    // null: the step gives no piece
    std::vector<const engine::Template*> blockCharacters;  // the units of that piece
    PlacementType placementType = PlacementType::Any;
    State invokeState = State::Drag;
};

// The script of one level.
struct TutorialInfo {
    std::string name;
    int levelNumber = 0;  // 1-based
    std::vector<TutorialData> tutorialData;
};
