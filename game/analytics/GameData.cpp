/*
 * Fills in the mission part of a level's record and turns the whole record into nested JSON
 * objects.
 */
#include "game/analytics/GameData.h"

#include <nlohmann/json.hpp>

// Level 7 on attempt 2 gives the name "main_7", id 7 and attempt 2. The type is "main" for a
// tutorial level too.
GameData::MissionData::MissionData(bool isTutorial, int levelNumber, int attempt)
    : is_tutorial(isTutorial),
      mission_type("main"),
      mission_name("main_" + std::to_string(levelNumber)),
      mission_id(levelNumber),
      mission_attempt(attempt) {}

nlohmann::ordered_json GameData::ToJson() const {
    const MissionData& m = mission_data;
    const TargetData& t = target_data;
    // A braced list of pairs that start with a string becomes a JSON object, and ordered_json
    // keeps the pairs as listed, where plain json would sort the keys. An empty vector is written
    // as an empty array.
    return {
        {"fail_reason", fail_reason},
        {"boosters_used", boosters_used},
        {"mission_data",
         {{"is_tutorial", m.is_tutorial},
          {"mission_type", m.mission_type},
          {"mission_name", m.mission_name},
          {"mission_id", m.mission_id},
          {"mission_attempt", m.mission_attempt}}},
        {"gameplay_data",
         {{"time_in_level", gameplay_data.time_in_level},
          {"target_score", gameplay_data.target_score},
          {"reached_score", gameplay_data.reached_score}}},
        {"moves_data",
         {{"total_moves", moves_data.total_moves},
          {"used_moves", moves_data.used_moves},
          {"left_moves", moves_data.left_moves}}},
        {"economic_data",
         {{"coin_balance", economic_data.coin_balance}, {"coin_spent", economic_data.coin_spent}}},
        {"target_data",
         {{"target_type", t.target_type},
          {"target_amount", t.target_amount},
          {"target_collected", t.target_collected}}},
    };
}
