#include "app/balance/SimSample.h"

#include <nlohmann/json.hpp>

#include "game/core/PrefKeys.h"

namespace app {

namespace {

// What the level paid: the credited payout where the document names one, else the wallet of the
// fresh save after the level, which started empty.
int PaidCoins(const nlohmann::json& level) {
    if (const auto payout = level.find("payout"); payout != level.end() && payout->is_object())
        return payout->value("coins", 0);
    return level.at("prefs").value(PrefKeys::Coins, 0);
}

}  // namespace

std::optional<LevelSample> SimSample::FromDocument(const std::string& text, std::string& error) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "the simulator printed no JSON document";
        return std::nullopt;
    }
    try {
        const nlohmann::json& level = document.at("levels").at(0);
        LevelSample sample;
        sample.won = level.at("result").get<std::string>() == "won";
        sample.coins = PaidCoins(level);
        sample.seconds = level.at("end").get<double>();
        sample.survivors = level.at("survivors").at("player").get<int>();
        sample.opponentSurvivors = level.at("survivors").at("opponent").get<int>();
        return sample;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("the simulator's document lacks a level's result: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace app
