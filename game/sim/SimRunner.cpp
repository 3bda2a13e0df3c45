/*
 * Runs the game without a window and collects what happened. Run builds the scene around recording
 * wrappers, waits for the start sequence and then calls PlayLevel for one level after another;
 * both waits go through RunUntil, which repeats Step until its condition holds, the time is up or
 * a stop is asked for. Step lets the bot act, ticks the scene and shows the new state to the
 * observers held as members. Those observers refer to the scene, a local of Run, so they are made
 * after it and released before it goes.
 */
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
#include "game/content/GameContent.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SavedProgress.h"
#include "game/core/Trophy.h"
#include "game/level/GridManager.h"
#include "game/sim/EventTimeline.h"
#include "game/sim/LevelPlay.h"
#include "game/sim/LevelResultReport.h"
#include "game/sim/RecordingPrefs.h"
#include "game/sim/ScreenWatch.h"
#include "game/sim/SpendingRecorder.h"
#include "game/sim/TimelineAnalytics.h"
#include "game/sim/TimelineAudio.h"
#include "game/sim/TimelineHaptics.h"

SimRunner::SimRunner(GameContent& content, Options options) : content(content), options(std::move(options)) {}

SimRunner::~SimRunner() = default;

void SimRunner::Step(engine::Scene& scene, EventTimeline& timeline) {
    driver->Act(scene);
    scene.Tick(scene.clock().FixedStep());
    timeline.DrainLog();
    driver->Observe(scene);
    screens->Observe(timeline);
    if (!play) return;
    GridManager& grid = *GridManager::Instance();
    play->Observe(grid, AI::Instance(), driver->TakeDrop());
    // LevelPlay has just been updated, so a level is decided in the very frame its start finishes.
    // The isGameOver test keeps a level that is already over from being decided again.
    if (options.outcome != Outcome::Played && play->Playing() && !grid.isGameOver) {
        if (options.outcome == Outcome::Won)
            grid.LevelComplete();
        else
            grid.Levelfail();
    }
}

bool SimRunner::RunUntil(engine::Scene& scene, EventTimeline& timeline, const std::function<bool()>& done,
                         const std::function<const char*()>& waitingFor, const Guard& guard, Result& result) {
    // The condition is tested before the guard, so a stage that ends on its last permitted step
    // still succeeds. With since at 100 and maxSeconds at 3600, the guard trips once the clock
    // reads 3700.
    while (!done()) {
        // The float clock stops moving after some three days of simulated time; the guard must not.
        if (scene.clock().PreciseTime() - guard.since >= options.maxSeconds) {
            result.exitCode = 1;
            result.error = fmt::format(
                "{} has not ended after {} simulated seconds (the --max-seconds guard); it was waiting for "
                "{}",
                guard.stage, options.maxSeconds, waitingFor());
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

bool SimRunner::PlayLevel(engine::Scene& scene, EventTimeline& timeline, Result& result,
                          nlohmann::ordered_json& levels) {
    // The first level already has its LevelPlay from Run, which made it before the start sequence;
    // replacing it here would lose a start seen during that sequence.
    if (!play) play = std::make_unique<LevelPlay>(scene.clock(), options.document);
    // The name is fixed before play, because a win moves the stored index: index 6 is reported as
    // "level 7" throughout.
    const Guard guard{scene.clock().PreciseTime(), fmt::format("level {}", SavedProgress::LevelIndex() + 1)};
    // A failed start never finishes: it ends the run at once rather than at the guard.
    const auto over = [this] { return play->Over() || play->StartFailed(); };
    bool ok = RunUntil(
        scene, timeline, over, [this] { return play->WaitingFor(); }, guard, result);
    // RunUntil returns true for a failed start as well, as its condition covers both ends, so the
    // two are told apart here.
    if (ok && play->StartFailed()) {
        result.exitCode = 1;
        result.error = GridManager::Instance()->levelStartFailure;
        ok = false;
    }
    if (ok) {
        ++(play->Won() ? result.summary.won : result.summary.failed);
        if (options.document) {
            // Taken before play is reset, with spending added last; a level that did not finish
            // leaves no entry in levels.
            nlohmann::ordered_json level = play->TakeDocument(scene.prefs());
            spending->AddTo(level);
            levels.push_back(std::move(level));
        }
    }
    // Reset after a failure too. The next call makes a fresh LevelPlay before it steps the scene,
    // so that one sees its own level start.
    play.reset();
    return ok;
}

SimRunner::Result SimRunner::Run(std::unique_ptr<engine::Prefs> store) {
    Result result;
    std::unique_ptr<Bot> bot = Bot::Named(options.bot);
    // Checked before the store is touched, so an unknown bot name leaves the save as it was.
    if (!bot) {
        result.exitCode = 1;
        result.error = fmt::format("there is no bot named '{}' (greedy or random)", options.bot);
        return result;
    }
    // From here on the save alone names the level to play.
    if (options.level > 0) store->SetInt(PrefKeys::CurrentLevel, options.level - 1);
    engine::LogCapture capture;
    // Declared outside the block below, so that the wrappers inside the scene, which refer to the
    // time line, are destroyed before it.
    EventTimeline timeline(capture, options.document);
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    {
        engine::Scene scene;
        timeline.SetClock(scene.clock());
        // Seeded before GameScene::Build, so that a number drawn while building also follows from
        // the seed.
        scene.random().Seed(options.seed);
        // Recording begins here: the starting level set above went to the bare store and is not on
        // the time line.
        scene.SetPrefs(std::make_unique<RecordingPrefs>(std::move(store), timeline));
        std::unique_ptr<engine::AnalyticsSdk> sink;
        // Watched, not owned: the scene holds it through the timeline, and it lives as long.
        const engine::FileAnalytics* analyticsFile = nullptr;
        if (options.analyticsFile.empty()) {
            sink = std::make_unique<engine::SilentAnalytics>();
        } else {
            auto file = std::make_unique<engine::FileAnalytics>(options.analyticsFile);
            analyticsFile = file.get();
            sink = std::move(file);
        }
        scene.SetAnalytics(std::make_unique<TimelineAnalytics>(std::move(sink), timeline));
        scene.SetAudioBackend(std::make_unique<TimelineAudio>(timeline));
        scene.SetHaptics(std::make_unique<TimelineHaptics>(timeline));
        GameScene::Build(scene, content);
        timeline.DrainLog();

        driver = std::make_unique<BotDriver>(
            std::move(bot), ScreenTapper::Policy{options.buyContinues, options.hurry, options.buyUpgrades,
                                                 options.usePowers});
        if (options.document) {
            std::vector<CharacterData*> roster;
            for (const auto& type : content.roster) roster.push_back(type.get());
            spending = std::make_unique<SpendingRecorder>(scene.clock(), std::move(roster));
        }
        // Must follow Build, because ScreenWatch looks for its screens only once, in its
        // constructor.
        screens = std::make_unique<ScreenWatch>(scene);
        // A first launch starts its level during the start sequence.
        play = std::make_unique<LevelPlay>(scene.clock(), options.document);
        const auto startedUp = [] { return GameManager::Instance()->StartSequenceFinished(); };
        bool ok = RunUntil(
            scene, timeline, startedUp, [] { return "its end"; }, {0.0, "the start sequence"}, result);
        // Winning level N moves the stored index to N.
        const auto wonLast = [this] {
            // With untilLevel at 5, a win that moves the index from 4 to 5 ends the run; a store
            // that already stands at 5 plays no level at all.
            return options.untilLevel > 0 && SavedProgress::LevelIndex() >= options.untilLevel;
        };
        // The counter rises after a failed level too, so options.levels limits attempts and not
        // levels won.
        for (int i = 0; ok && i < options.levels && !wonLast(); ++i)
            ok = PlayLevel(scene, timeline, result, levels);
        // Asked only after a run that went well, so an earlier error is not overwritten.
        if (ok && analyticsFile && !analyticsFile->Writing()) {
            result.exitCode = 1;
            result.error =
                fmt::format("the analytics events did not all reach {} (see the log)", options.analyticsFile);
        }
        // These are members and would outlive the scene, while LevelPlay and SpendingRecorder hold
        // references to its clock, so they go while it still exists.
        play.reset();
        spending.reset();
        screens.reset();
        driver.reset();
        timeline.DrainLog();
        // Read after a failed run too, so the summary shows where the store stood when it stopped.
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
        // Drained once more after the scene is gone, so that lines logged during its teardown are
        // included.
        timeline.DrainLog();
        result.document["log"] = timeline.LogLines();
        result.document["events"] = timeline.Events();
    }
    return result;
}
