#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class BotDriver;
class EventTimeline;
class GameContent;
class GridManager;
class TurnRecorder;

namespace engine {
class Prefs;
class Scene;
}  // namespace engine

// The whole game without a window: the real scene at its fixed step, the start sequence, then
// a run of levels, each started and played turn by turn, the player's side by a bot through the
// pointer, until its moves are spent; then recorded with its turns and torn down. The same seed and
// store give the same document.
class SimRunner {
public:
    struct Options {
        int levels = 1;
        int level = 0;  // the first level number; 0 continues from the stored level
        std::uint64_t seed = 1;
        double maxSeconds = 3600.0;  // cap on simulated time
        std::string bot = "greedy";  // who plays the player's side: "greedy" or "random"
    };

    struct Result {
        int exitCode = 0;  // 0 success, 1 the run failed
        std::string error;
        nlohmann::ordered_json document;
    };

    SimRunner(GameContent& content, Options options);
    ~SimRunner();
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;

    // Plays on `store`, which the scene takes over.
    Result Run(std::unique_ptr<engine::Prefs> store);

private:
    // One frame: the bot acts first, as a finger between frames; what the frame logged joins the
    // time line at its time, and the level's turn record sees where the turn stands.
    void Step(engine::Scene& scene, EventTimeline& timeline);
    // Steps until done() holds; false, with the error set, once the time cap is hit first.
    bool RunUntil(engine::Scene& scene, EventTimeline& timeline, const std::function<bool()>& done,
                  const char* waitingFor, Result& result);
    // Steps until the level start is over; false, with the error set, when it failed or hit the cap.
    bool RunLevelStart(engine::Scene& scene, EventTimeline& timeline, GridManager& grid,
                       const char* waitingFor, Result& result);
    // Starts, plays and records one level; false when the run must stop.
    bool PlayLevel(engine::Scene& scene, EventTimeline& timeline, GridManager& grid, Result& result,
                   nlohmann::ordered_json& levels);

    GameContent& content;
    Options options;
    // The level being played: its bot, which takes the pointer once the level start is over, and its
    // turn record.
    std::unique_ptr<BotDriver> driver;
    bool botPlaying = false;
    std::unique_ptr<TurnRecorder> recorder;
};
