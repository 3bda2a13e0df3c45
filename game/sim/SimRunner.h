#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class EventTimeline;
class GameContent;

namespace engine {
class Prefs;
class Scene;
}  // namespace engine

// The whole game without a window: the real scene at fixed 1/120 s ticks, the start sequence, then
// a run of levels, each started, recorded once its start has played out, and torn down. The same
// seed and store give the same document.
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

    SimRunner(GameContent& content, Options options) : content(content), options(options) {}

    // Plays on `store`, which the scene takes over.
    Result Run(std::unique_ptr<engine::Prefs> store);

private:
    // One frame; what it logged joins the time line at the frame's time.
    static void Step(engine::Scene& scene, EventTimeline& timeline);
    // Steps until done() holds; false, with the error set, once the time cap is hit first.
    bool RunUntil(engine::Scene& scene, EventTimeline& timeline, const std::function<bool()>& done,
                  const char* waitingFor, Result& result);

    GameContent& content;
    Options options;
};
