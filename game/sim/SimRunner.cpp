#include "game/sim/SimRunner.h"

#include <fmt/core.h>

#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/ai/AI.h"
#include "game/authoring/GameScene.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/core/GameManager.h"
#include "game/core/SavedProgress.h"
#include "game/level/GridManager.h"
#include "game/level/LevelObject.h"
#include "game/sim/EventTimeline.h"
#include "game/sim/LevelReport.h"
#include "game/sim/LevelResultReport.h"
#include "game/sim/RecordingPrefs.h"
#include "game/sim/TurnRecorder.h"

SimRunner::SimRunner(GameContent& content, Options options) : content(content), options(std::move(options)) {}

SimRunner::~SimRunner() = default;

void SimRunner::Step(engine::Scene& scene, EventTimeline& timeline) {
    if (driver && botPlaying) driver->Act(scene);
    scene.Tick(scene.clock().FixedStep());
    timeline.DrainLog();
    if (driver) driver->Observe(scene);
    if (recorder) {
        std::optional<BotDriver::Drop> drop = driver ? driver->TakeDrop() : std::nullopt;
        recorder->Observe(*GridManager::Instance(), AI::Instance(), std::move(drop), scene.clock().Time());
    }
}

bool SimRunner::RunUntil(engine::Scene& scene, EventTimeline& timeline, const std::function<bool()>& done,
                         const char* waitingFor, Result& result) {
    while (!done()) {
        if (scene.clock().Time() >= options.maxSeconds) {
            result.exitCode = 1;
            result.error =
                fmt::format("simulated time reached the --max-seconds cap of {} s while waiting for {}",
                            options.maxSeconds, waitingFor);
            return false;
        }
        Step(scene, timeline);
    }
    return true;
}

bool SimRunner::RunLevelStart(engine::Scene& scene, EventTimeline& timeline, GridManager& grid,
                              const char* waitingFor, Result& result) {
    // A failed start never finishes: it ends the run at once rather than at the time cap.
    const auto startOver = [&grid] { return grid.levelStartFinished || grid.LevelStartFailed(); };
    if (!RunUntil(scene, timeline, startOver, waitingFor, result)) return false;
    if (!grid.LevelStartFailed()) return true;
    result.exitCode = 1;
    result.error = grid.levelStartFailure;
    return false;
}

bool SimRunner::PlayLevel(engine::Scene& scene, EventTimeline& timeline, GridManager& grid, Result& result,
                          nlohmann::ordered_json& levels) {
    driver = std::make_unique<BotDriver>(Bot::Named(options.bot));
    botPlaying = false;
    const double levelStart = scene.clock().Time();
    recorder = std::make_unique<TurnRecorder>(levelStart);
    grid.Init();
    bool ok = RunLevelStart(scene, timeline, grid, "the level start", result);
    nlohmann::ordered_json level;
    if (ok) {
        level = LevelReport::Describe(grid);
        botPlaying = true;
        const auto movesSpent = [&grid] { return grid.CurrentLevelMoves() == 0; };
        ok = RunUntil(scene, timeline, movesSpent, "the level's moves to be spent", result);
    }
    LevelResultReport::Times times{};
    nlohmann::ordered_json boardAtEnd;
    if (ok) {
        boardAtEnd = LevelReport::Board(grid);
        // The last turn's frame starts the final battle.
        times.battleStart = scene.clock().Time() - levelStart;
        const auto resultShown = [&grid] { return grid.ResultScreenOpened(); };
        ok = RunUntil(scene, timeline, resultShown, "the level's result screen", result);
    }
    if (ok) {
        level["turns"] = recorder->Turns();
        level["boardAtEnd"] = std::move(boardAtEnd);
        times.end = scene.clock().Time() - levelStart;
        LevelResultReport::Describe(grid, times, level);
    }
    driver.reset();
    recorder.reset();
    grid.Reset();
    // The old board goes at the end of a frame; the next one must not see it.
    Step(scene, timeline);
    if (ok) {
        level["prefs"] = LevelResultReport::PrefsDocument(scene.prefs());
        levels.push_back(std::move(level));
    }
    return ok;
}

SimRunner::Result SimRunner::Run(std::unique_ptr<engine::Prefs> store) {
    Result result;
    if (!Bot::Named(options.bot)) {
        result.exitCode = 1;
        result.error = fmt::format("there is no bot named '{}' (greedy or random)", options.bot);
        return result;
    }
    engine::LogCapture capture;
    EventTimeline timeline(capture);
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    {
        engine::Scene scene;
        timeline.SetClock(scene.clock());
        scene.random().Seed(options.seed);
        scene.SetPrefs(std::make_unique<RecordingPrefs>(std::move(store), timeline));
        GameScene::Build(scene, content);
        timeline.DrainLog();

        GridManager& grid = *GridManager::Instance();
        const auto startedUp = [] { return GameManager::Instance()->StartSequenceFinished(); };
        bool ok = RunUntil(scene, timeline, startedUp, "the start sequence", result);
        // A first launch starts the tutorial level by itself; the run starts its own levels.
        if (ok && grid.LevelStarting()) {
            ok = RunLevelStart(scene, timeline, grid, "the first launch's level to start", result);
            grid.Reset();
            Step(scene, timeline);
        }
        const int first = options.level > 0 ? options.level : SavedProgress::LevelIndex() + 1;
        for (int i = 0; ok && i < options.levels; ++i) {
            grid.levelTested = first + i;
            grid.GoToLevel();
            ok = PlayLevel(scene, timeline, grid, result, levels);
        }
        timeline.DrainLog();
        result.document["seed"] = options.seed;
        result.document["levels"] = std::move(levels);
        result.document["prefs"] = LevelResultReport::PrefsDocument(scene.prefs());
    }
    timeline.DrainLog();
    result.document["log"] = timeline.LogLines();
    result.document["events"] = timeline.Events();
    return result;
}
