#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"
#include "game/bot/BotDriver.h"

class AI;
class GridManager;
class TurnRecorder;

namespace engine {
class Clock;
class Prefs;
}  // namespace engine

// One level of a run as the runner follows it, from the moment the save names it until its result
// screen has been left: the level start, the turns, the final battle and each result (a bought
// continue fights the battle again within the same level), and what the result screens credited and
// sold. It tells the hang guard what it waits for and, for the run's document, describes the level.
class LevelPlay : public engine::Object {
public:
    LevelPlay(const engine::Clock& clock, bool document);
    ~LevelPlay() override;
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    // After every frame, with the player's drop the bot saw the game take in it.
    void Observe(const GridManager& grid, const AI* ai, std::optional<BotDriver::Drop> drop);

    // The result screen has been left: the level was torn down after its result.
    bool Over() const { return stage == Stage::Over; }
    // The level start gave up (GridManager::levelStartFailure says why).
    bool StartFailed() const { return startFailed; }
    // The level has started and its result is not yet in.
    bool Playing() const { return stage == Stage::Playing; }
    // The last result of the level was a win.
    bool Won() const { return won; }
    // What the level waits for, in the words of the hang guard's message.
    const char* WaitingFor() const;
    // The level for the run's document, with the store as the level left it.
    nlohmann::ordered_json TakeDocument(const engine::Prefs& prefs);

private:
    enum class Stage { Named, Starting, Playing, Battle, Result, Over };

    void OnStarting();
    void OnPayout(int coins);
    void OnContinue(int price);
    void OnTornDown();
    void OnResult(const GridManager& grid);
    // Notes the script's step when it has moved on since the last frame.
    void ObserveTutorial();
    double Now() const;
    double SinceInit() const;

    const engine::Clock& clock;
    bool document;
    Stage stage = Stage::Named;
    bool startFailed = false;
    bool won = false;
    float levelInit = 0.0f;
    double battleStart = 0.0;
    std::unique_ptr<TurnRecorder> recorder;
    nlohmann::ordered_json level = nlohmann::ordered_json::object();
    nlohmann::ordered_json boardAtEnd;
    nlohmann::ordered_json payout;  // null until something is credited
    nlohmann::ordered_json continues = nlohmann::ordered_json::array();
    nlohmann::ordered_json tutorialSteps = nlohmann::ordered_json::array();  // steps reached, in order
    int tutorialStep = -1;
};
