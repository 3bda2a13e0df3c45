/*
 * Turns an exact, case-sensitive name into a new bot that the caller owns.
 */
#include "game/bot/Bot.h"

#include "game/bot/GreedyBot.h"
#include "game/bot/RandomBot.h"

std::unique_ptr<Bot> Bot::Named(const std::string& name) {
    if (name == "greedy") return std::make_unique<GreedyBot>();
    if (name == "random") return std::make_unique<RandomBot>();
    return nullptr;
}
