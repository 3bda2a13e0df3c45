/*
 * Groups the plain values of a level's record into nested structs, which ToJson writes out
 * together. The constructors take the values known at the start, and the other fields keep their
 * defaults until something sets them.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The analytics record of the level being played, built when it starts.
struct GameData {
    struct MissionData {
        MissionData() = default;
        MissionData(bool isTutorial, int levelNumber, int attempt);

        bool is_tutorial = false;
        std::string mission_type;
        std::string mission_name;
        int mission_id = 0;
        int mission_attempt = 0;
    };
    struct GameplayData {
        GameplayData() = default;
        explicit GameplayData(int targetscore) : target_score(targetscore) {}

        int time_in_level = 0;
        int target_score = 0;
        int reached_score = 0;
    };
    struct MovesData {
        MovesData() = default;
        // Sets the total alone: MovesData(25) has 0 moves used and also 0 left, since left_moves
        // is not derived from the total.
        explicit MovesData(int moves) : total_moves(moves) {}

        int total_moves = 0;
        int used_moves = 0;
        int left_moves = 0;
    };
    struct EconomyData {
        EconomyData() = default;
        explicit EconomyData(int coins) : coin_balance(coins) {}

        int coin_balance = 0;
        int coin_spent = 0;
    };
    struct TargetData {
        TargetData() = default;
        // Takes both lists by value and moves them in. target_collected stays empty; it does not
        // get a zero for each target.
        TargetData(std::vector<std::string> targetType, std::vector<int> targetamount)
            : target_type(std::move(targetType)), target_amount(std::move(targetamount)) {}

        std::vector<std::string> target_type;
        std::vector<int> target_amount;
        std::vector<int> target_collected;
    };

    // This is the default, so a record reads "no_moves" until another reason is set, even when the
    // level was not failed.
    std::string fail_reason = "no_moves";
    int boosters_used = 0;
    MissionData mission_data;
    GameplayData gameplay_data;
    MovesData moves_data;
    EconomyData economic_data;
    TargetData target_data;

    // Every field under its own name, in declared order, as the analytics files carry it.
    nlohmann::ordered_json ToJson() const;
};
