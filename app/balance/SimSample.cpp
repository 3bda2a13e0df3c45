#include "app/balance/SimSample.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

// A level that paid nothing has no payout.
int PaidCoins(const nlohmann::json& level) {
    const auto payout = level.find("payout");
    return payout != level.end() && payout->is_object() ? payout->value("coins", 0) : 0;
}

SimSample::Played Read(const nlohmann::json& level) {
    LevelSample sample;
    sample.won = level.at("result").get<std::string>() == "won";
    sample.coins = PaidCoins(level);
    sample.seconds = level.at("end").get<double>();
    sample.survivors = level.at("survivors").at("player").get<int>();
    sample.opponentSurvivors = level.at("survivors").at("opponent").get<int>();
    return {level.at("number").get<int>(), sample};
}

}  // namespace

std::optional<std::vector<SimSample::Played>> SimSample::FromDocument(const std::string& text,
                                                                      std::string& error) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "the simulator printed no JSON document";
        return std::nullopt;
    }
    try {
        std::vector<Played> played;
        for (const nlohmann::json& level : document.at("levels")) played.push_back(Read(level));
        return played;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("the simulator's document lacks a level's result: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace app
