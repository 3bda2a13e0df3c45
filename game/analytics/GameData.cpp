/*
 * Fills the mission record from the level number: level 7 gives "main_7" and id 7.
 */
#include "game/analytics/GameData.h"

GameData::MissionData::MissionData(bool isTutorial, int levelNumber, int attempt)
    : is_tutorial(isTutorial),
      mission_type("main"),
      mission_name("main_" + std::to_string(levelNumber)),
      mission_id(levelNumber),
      mission_attempt(attempt) {}
