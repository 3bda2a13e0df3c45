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
// store give the same document. A run without a document keeps nothing per level, so its memory
// stays flat however many levels it plays.
class SimRunner {
public:
    struct Options {
        int levels = 1;
        int level = 0;  // the first level number; 0 continues from the stored level
        std::uint64_t seed = 1;
        // A hang guard: a level (or the start sequence) that has not ended after this many simulated
        // seconds fails the run.
        double maxSeconds = 3600.0;
        std::string bot = "greedy";  // who plays the player's side: "greedy" or "random"
        bool document = true;        // whether the run builds Result::document
        std::string analyticsFile;   // where the analytics SDK's lines go; none when empty
        // Asked between frames; true stops the run as failed (an interrupt from the shell).
        std::function<bool()> stopRequested;
    };

    // The run as a person reads it: the levels' results and the store's wallet and rank at the end.
    struct Summary {
        int won = 0;
        int failed = 0;
        int coins = 0;
        int trophies = 0;
        int rank = 0;
    };

    struct Result {
        int exitCode = 0;  // 0 success, 1 the run failed
        std::string error;
        Summary summary;
        nlohmann::ordered_json document;  // null unless Options::document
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
    // What the hang guard watches: since when, and what it names when it trips.
    struct Guard {
        double since;
        std::string stage;  // e.g. "level 7"
    };

    // Steps until done() holds; false, with the error set, once the guard's time runs out first.
    bool RunUntil(engine::Scene& scene, EventTimeline& timeline, const std::function<bool()>& done,
                  const char* waitingFor, const Guard& guard, Result& result);
    // Steps until the level start is over; false, with the error set, when it failed or hit the guard.
    bool RunLevelStart(engine::Scene& scene, EventTimeline& timeline, GridManager& grid, const Guard& guard,
                       Result& result);
    // Starts, plays and records level `number`; false when the run must stop.
    bool PlayLevel(engine::Scene& scene, EventTimeline& timeline, GridManager& grid, int number,
                   Result& result, nlohmann::ordered_json& levels);

    GameContent& content;
    Options options;
    // The level being played: its bot, which takes the pointer once the level start is over, and its
    // turn record.
    std::unique_ptr<BotDriver> driver;
    bool botPlaying = false;
    std::unique_ptr<TurnRecorder> recorder;
};
