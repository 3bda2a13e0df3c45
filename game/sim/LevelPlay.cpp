/*
 * Follows one level through its stages and gathers its part of the run's document. Events set the
 * two ends: Starting takes it from Named to Starting, and LevelTornDown takes it to Over. The
 * steps in between are made by Observe, which reads the grid after every frame and moves at most
 * one stage per call. Payouts, continues and wins arrive as events and are kept in members until
 * OnResult and TakeDocument put them together in the JSON object level.
 */
#include "game/sim/LevelPlay.h"

#include "engine/time/Clock.h"
#include "game/level/GridManager.h"
#include "game/level/LevelStartEvents.h"
#include "game/level/ResultEvents.h"
#include "game/sim/EventTimeline.h"
#include "game/sim/LevelReport.h"
#include "game/sim/LevelResultReport.h"
#include "game/sim/TurnRecorder.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/ResultScreenEvents.h"

LevelPlay::LevelPlay(const engine::Clock& clock, bool document) : clock(clock), document(document) {
    LevelStartEvents::Starting.Subscribe(*this, [this] { OnStarting(); });
    ResultScreenEvents::PayoutCredited.Subscribe(*this, [this](int coins) { OnPayout(coins); });
    ResultScreenEvents::ContinueBought.Subscribe(*this, [this](int price) { OnContinue(price); });
    ResultEvents::LevelTornDown.Subscribe(*this, [this] { OnTornDown(); });
    ResultEvents::LevelWon.Subscribe(*this, [this](int, int) { won = true; });
    ResultEvents::LevelFailed.Subscribe(*this, [this](int, int) { won = false; });
}

// The handlers capture this, so every subscription made in the constructor has to be dropped here;
// a new one there needs its line here too.
LevelPlay::~LevelPlay() {
    LevelStartEvents::Starting.UnsubscribeAll(*this);
    ResultScreenEvents::PayoutCredited.UnsubscribeAll(*this);
    ResultScreenEvents::ContinueBought.UnsubscribeAll(*this);
    ResultEvents::LevelTornDown.UnsubscribeAll(*this);
    ResultEvents::LevelWon.UnsubscribeAll(*this);
    ResultEvents::LevelFailed.UnsubscribeAll(*this);
}

double LevelPlay::Now() const {
    return EventTimeline::Seconds(clock.Time());
}

double LevelPlay::SinceInit() const {
    return clock.Time() - levelInit;
}

void LevelPlay::OnStarting() {
    // Only the first start counts: a later one would move levelInit, from which the battle times
    // are measured, and throw away the turns recorded so far.
    if (stage != Stage::Named) return;
    stage = Stage::Starting;
    levelInit = clock.Time();
    if (document) recorder = std::make_unique<TurnRecorder>(levelInit);
}

void LevelPlay::OnPayout(int coins) {
    // A continue can follow a paid failure, so a level may be paid twice: the coins add up.
    const int before = payout.is_null() ? 0 : payout["coins"].get<int>();
    // With 100 credited before and 250 now, coins becomes 350, while t is the time of the latest
    // credit only.
    payout = {{"coins", before + coins}, {"t", Now()}};
}

void LevelPlay::OnContinue(int price) {
    continues.push_back({{"price", price}, {"t", Now()}});
}

void LevelPlay::OnTornDown() {
    // A teardown that comes before this level has started is not its end, so Named stays as it is.
    if (stage != Stage::Named) stage = Stage::Over;
}

void LevelPlay::Observe(const GridManager& grid, const AI* ai, std::optional<BotDriver::Drop> drop) {
    if (recorder && stage != Stage::Over) recorder->Observe(grid, ai, std::move(drop), clock.Time());
    if (document && stage != Stage::Named && stage != Stage::Over) ObserveTutorial();
    switch (stage) {
        case Stage::Starting:
            startFailed = grid.LevelStartFailed();
            if (!grid.levelStartFinished) break;
            stage = Stage::Playing;
            if (document) level = LevelReport::Describe(grid);
            break;
        case Stage::Playing:
            // A level decided before its moves ran out goes straight to its result.
            if (grid.CurrentLevelMoves() != 0 && !grid.isGameOver) break;
            // The last turn's frame starts the final battle.
            stage = Stage::Battle;
            // Set only on the way out of Playing: a fight resumed after a continue goes from
            // Result straight to Battle, so the battle start and the end board keep their first
            // values.
            battleStart = SinceInit();
            if (document) boardAtEnd = LevelReport::Board(grid);
            break;
        case Stage::Battle:
            if (grid.ResultScreenOpened()) OnResult(grid);
            break;
        case Stage::Result:
            // A bought continue takes the result back and fights on.
            if (!grid.isGameOver) stage = Stage::Battle;
            break;
        case Stage::Named:
        case Stage::Over:
            break;
    }
}

void LevelPlay::OnResult(const GridManager& grid) {
    stage = Stage::Result;
    if (!document) return;
    // Runs once per result: after a continue these assignments replace the keys written for the
    // earlier result.
    level["turns"] = recorder ? recorder->Turns() : nlohmann::ordered_json::array();
    level["boardAtEnd"] = boardAtEnd;
    LevelResultReport::Describe(grid, {battleStart, SinceInit()}, level);
    // A level decided at its start has no battle to tell its result by.
    level["result"] = won ? "won" : "failed";
}

void LevelPlay::ObserveTutorial() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    // tutorialStep begins at -1, so a first counter of 0 is noted too; a counter that reads 0, 0,
    // 1 over three frames gives two entries.
    if (!tutorial || !tutorial->isTutorial || !tutorial->RunningScript() || tutorial->counter == tutorialStep)
        return;
    tutorialStep = tutorial->counter;
    tutorialSteps.push_back({{"step", tutorialStep}, {"t", Now()}});
}

const char* LevelPlay::WaitingFor() const {
    switch (stage) {
        case Stage::Named:
            return "the level to be started from the map";
        case Stage::Starting:
            return "the level start";
        case Stage::Playing:
            return "the level's moves to be spent";
        case Stage::Battle:
            return "the level's result screen";
        case Stage::Result:
            return "the result screen to be left";
        case Stage::Over:
            break;
    }
    return "nothing";
}

// Moves the members out, so it is good for one call, made after OnResult has filled in level.
nlohmann::ordered_json LevelPlay::TakeDocument(const engine::Prefs& prefs) {
    // This key appears only when a step was reached, whereas payout and continues are written in
    // any case, as null and an empty array if nothing came.
    if (!tutorialSteps.empty()) level["tutorial"] = std::move(tutorialSteps);
    level["payout"] = std::move(payout);
    level["continues"] = std::move(continues);
    level["prefs"] = LevelResultReport::PrefsDocument(prefs);
    return std::move(level);
}
