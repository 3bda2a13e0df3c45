#include "game/sim/SimRunner.h"

#include <fmt/core.h>

#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/SilentAnalytics.h"
#include "engine/time/Clock.h"
#include "game/ai/AI.h"
#include "game/authoring/GameScene.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/SavedProgress.h"
#include "game/core/Trophy.h"
#include "game/level/GridManager.h"
#include "game/level/LevelObject.h"
#include "game/sim/EventTimeline.h"
#include "game/sim/LevelReport.h"
#include "game/sim/LevelResultReport.h"
#include "game/sim/RecordingPrefs.h"
#include "game/sim/TimelineAnalytics.h"
#include "game/sim/TimelineAudio.h"
#include "game/sim/TimelineHaptics.h"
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
                         const char* waitingFor, const Guard& guard, Result& result) {
    while (!done()) {
        // The float clock stops moving after some three days of simulated time; the guard must not.
        if (scene.clock().PreciseTime() - guard.since >= options.maxSeconds) {
            result.exitCode = 1;
            result.error = fmt::format(
                "{} has not ended after {} simulated seconds (the --max-seconds guard); it was waiting for "
                "{}",
                guard.stage, options.maxSeconds, waitingFor);
            return false;
        }
        if (options.stopRequested && options.stopRequested()) {
            result.exitCode = 1;
            result.error = fmt::format("the run was interrupted during {}", guard.stage);
            return false;
        }
        Step(scene, timeline);
    }
    return true;
}

bool SimRunner::RunLevelStart(engine::Scene& scene, EventTimeline& timeline, GridManager& grid,
                              const Guard& guard, Result& result) {
    // A failed start never finishes: it ends the run at once rather than at the guard.
    const auto startOver = [&grid] { return grid.levelStartFinished || grid.LevelStartFailed(); };
    if (!RunUntil(scene, timeline, startOver, "the level start", guard, result)) return false;
    if (!grid.LevelStartFailed()) return true;
    result.exitCode = 1;
    result.error = grid.levelStartFailure;
    return false;
}

bool SimRunner::PlayLevel(engine::Scene& scene, EventTimeline& timeline, GridManager& grid, int number,
                          Result& result, nlohmann::ordered_json& levels) {
    driver = std::make_unique<BotDriver>(Bot::Named(options.bot));
    botPlaying = false;
    const double levelStart = scene.clock().Time();
    const Guard guard{scene.clock().PreciseTime(), fmt::format("level {}", number)};
    if (options.document) recorder = std::make_unique<TurnRecorder>(levelStart);
    grid.Init();
    bool ok = RunLevelStart(scene, timeline, grid, guard, result);
    nlohmann::ordered_json level;
    if (ok) {
        if (options.document) level = LevelReport::Describe(grid);
        botPlaying = true;
        const auto movesSpent = [&grid] { return grid.CurrentLevelMoves() == 0; };
        ok = RunUntil(scene, timeline, movesSpent, "the level's moves to be spent", guard, result);
    }
    LevelResultReport::Times times{};
    nlohmann::ordered_json boardAtEnd;
    if (ok) {
        if (options.document) boardAtEnd = LevelReport::Board(grid);
        // The last turn's frame starts the final battle.
        times.battleStart = scene.clock().Time() - levelStart;
        const auto resultShown = [&grid] { return grid.ResultScreenOpened(); };
        ok = RunUntil(scene, timeline, resultShown, "the level's result screen", guard, result);
    }
    if (ok) {
        ++(grid.CheckLevelComplete() ? result.summary.won : result.summary.failed);
        if (options.document) {
            level["turns"] = recorder->Turns();
            level["boardAtEnd"] = std::move(boardAtEnd);
            times.end = scene.clock().Time() - levelStart;
            LevelResultReport::Describe(grid, times, level);
        }
    }
    driver.reset();
    recorder.reset();
    grid.Reset();
    // The old board goes at the end of a frame; the next one must not see it.
    Step(scene, timeline);
    if (ok && options.document) {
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
    EventTimeline timeline(capture, options.document);
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    {
        engine::Scene scene;
        timeline.SetClock(scene.clock());
        scene.random().Seed(options.seed);
        scene.SetPrefs(std::make_unique<RecordingPrefs>(std::move(store), timeline));
        std::unique_ptr<engine::AnalyticsSdk> sink;
        if (options.analyticsFile.empty())
            sink = std::make_unique<engine::SilentAnalytics>();
        else
            sink = std::make_unique<engine::FileAnalytics>(options.analyticsFile);
        scene.SetAnalytics(std::make_unique<TimelineAnalytics>(std::move(sink), timeline));
        scene.SetAudioBackend(std::make_unique<TimelineAudio>(timeline));
        scene.SetHaptics(std::make_unique<TimelineHaptics>(timeline));
        GameScene::Build(scene, content);
        timeline.DrainLog();

        GridManager& grid = *GridManager::Instance();
        const auto startedUp = [] { return GameManager::Instance()->StartSequenceFinished(); };
        bool ok =
            RunUntil(scene, timeline, startedUp, "the start sequence", {0.0, "the start sequence"}, result);
        // A first launch starts the tutorial level by itself; the run starts its own levels.
        if (ok && grid.LevelStarting()) {
            ok = RunLevelStart(scene, timeline, grid,
                               {scene.clock().PreciseTime(), "the first launch's level"}, result);
            grid.Reset();
            Step(scene, timeline);
        }
        const int first = options.level > 0 ? options.level : SavedProgress::LevelIndex() + 1;
        for (int i = 0; ok && i < options.levels; ++i) {
            grid.levelTested = first + i;
            grid.GoToLevel();
            ok = PlayLevel(scene, timeline, grid, first + i, result, levels);
        }
        timeline.DrainLog();
        result.summary.coins = Coins::GetCoin();
        result.summary.trophies = Trophy::GetTrophy();
        result.summary.rank = SavedProgress::Rank();
        if (options.document) {
            result.document["seed"] = options.seed;
            result.document["levels"] = std::move(levels);
            result.document["prefs"] = LevelResultReport::PrefsDocument(scene.prefs());
        }
    }
    if (options.document) {
        timeline.DrainLog();
        result.document["log"] = timeline.LogLines();
        result.document["events"] = timeline.Events();
    }
    return result;
}
