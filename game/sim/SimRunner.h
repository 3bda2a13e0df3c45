#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class BotDriver;
class EventTimeline;
class GameContent;
class LevelPlay;
class ScreenWatch;
class SpendingRecorder;

namespace engine {
class Prefs;
class Scene;
}  // namespace engine

// The whole game without a window: the real scene at its fixed step, its start sequence, then a run
// of levels the way a player goes through them, a bot at the pointer from the map's play button
// through the matchmaking screen, the turns and the result screen back to the map. The runner only
// ticks the scene; which level comes next is the save's business, so a failed level is played again.
// The same seed and store give the same document. A run without a document keeps nothing per level,
// so its memory stays flat however many levels it plays.
class SimRunner {
public:
    // How each level ends: played out by the bot, or decided as soon as it has started, as the
    // debug keys do, so that a run can go through the start, the result and its screens cheaply.
    enum class Outcome { Played, Won, Failed };

    struct Options {
        int levels = 1;  // levels played in a row; a retried level counts again
        int level = 0;   // the level number the save starts at; 0 keeps the stored one
        // The run ends early once the level of this number has been won; 0 plays all `levels`.
        int untilLevel = 0;
        std::uint64_t seed = 1;
        // A hang guard: a level (or the start sequence) that has not ended after this many simulated
        // seconds fails the run.
        double maxSeconds = 3600.0;
        std::string bot = "greedy";  // who plays the player's side: "greedy" or "random"
        bool buyContinues = false;   // buy a continue on the fail screen whenever the wallet covers it
        bool hurry = false;          // leave result screens as soon as their buttons are live
        bool buyUpgrades = true;     // buy the cheapest affordable upgrades on the map before each level
        bool usePowers = true;       // use a power now and then on the player's turn
        bool document = true;        // whether the run builds Result::document
        Outcome outcome = Outcome::Played;
        std::string analyticsFile;  // where the analytics SDK's lines go; none when empty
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
    // One frame: the bot acts first, as a finger between frames; what the frame logged and showed
    // joins the time line at its time, and the level under way sees where it stands.
    void Step(engine::Scene& scene, EventTimeline& timeline);
    // What the hang guard watches: since when, and what it names when it trips.
    struct Guard {
        double since;
        std::string stage;  // e.g. "level 7"
    };

    // Steps until done() holds; false, with the error set, once the guard's time runs out first.
    bool RunUntil(engine::Scene& scene, EventTimeline& timeline, const std::function<bool()>& done,
                  const std::function<const char*()>& waitingFor, const Guard& guard, Result& result);
    // Plays the level the save names, from the map to its result screen being left; false when the
    // run must stop.
    bool PlayLevel(engine::Scene& scene, EventTimeline& timeline, Result& result,
                   nlohmann::ordered_json& levels);

    GameContent& content;
    Options options;
    std::unique_ptr<BotDriver> driver;
    std::unique_ptr<ScreenWatch> screens;
    // The level under way; made before it starts, so that it sees its start.
    std::unique_ptr<LevelPlay> play;
    // What is spent on the map before the level under way and during it.
    std::unique_ptr<SpendingRecorder> spending;
};
