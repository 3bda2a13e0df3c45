/*
 * Plays the first level to a chosen win or loss and checks the analytics that follow: log lines,
 * events sent to the SDK and attempt counters kept in PlayerPrefs. The fixture gives the scene a
 * recording SDK and keeps a pointer to it; a test starts a level, decides it with one lone
 * fighter, lets the game run and compares the recorder, the captured log and the stored keys.
 * Steps within a test share one game, so the counters left by one are the starting point of the
 * next, and reordering them changes the expected numbers.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingAnalytics.h"
#include "game/analytics/EventManagerPellam.h"
#include "game/core/PlayerPrefs.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/UIManager.h"
#include "game/units/Character.h"
#include "tests/game/level/MiniGame.h"

namespace {

using Kind = engine::AnalyticsEvent::Kind;

// The analytics' own lines of the log, in order.
std::vector<std::string> AnalyticsLines(const engine::LogCapture& capture) {
    // Lines are picked by prefix, case-sensitively, because the capture may hold output from other
    // systems too. An analytics line with a new prefix has to be added here before a test can
    // notice it.
    std::vector<std::string> lines;
    for (const std::string& line : capture.Lines()) {
        if (line.starts_with("Send Event") || line.starts_with("mission") || line.starts_with("Varn"))
            lines.push_back(line);
    }
    return lines;
}

// The mini game (returning player) with a recording SDK; levels are played from the first one
// (index 0, level number 1, 3 moves) and decided by hand as the final battle would.
class LevelAnalyticsTest : public ::testing::Test {
protected:
    LevelAnalyticsTest() : game(1) {
        auto recording = std::make_unique<engine::RecordingAnalytics>();
        // Taken before the move, which leaves the unique_ptr empty.
        sdk = recording.get();
        game.scene.SetAnalytics(std::move(recording));
        game.RunFor(0.5f);
    }

    void Start() { game.StartLevel(0); }

    // Leaves a single fighter in the final list and asks the grid for a verdict: Init(0) puts it
    // on the winning side, Init(1) on the losing one. A level has to be started first. The two
    // seconds give the outcome time to be reported before the test reads anything.
    void Decide(bool won) {
        engine::SceneObject& object = game.scene.Instantiate(*game.content.roster.front()->Character);
        auto& unit = *object.GetComponent<Character>();
        unit.Init(won ? 0 : 1);
        game.grid().FinalCharacterList = {engine::Ref<Character>(unit)};
        game.grid().CheckGameOver();
        game.RunFor(2.0f);
    }

    // One whole round. The grid is reset after the verdict so that the next Start begins from a
    // cleared level, as the four-round test needs.
    void Play(bool won) {
        Start();
        Decide(won);
        game.grid().Reset();
        game.Tick();
    }

    // The restart button of a result screen: the level is given up and started afresh.
    void Restart() {
        // The wait for the doors comes before the loop: levelStartFinished has to have dropped by
        // then, or the loop would end at once on the old level's flag. The limit of 2000 frames
        // turns a start that never finishes into a failed check and not a hang.
        UIManager::Instance()->ReloadLevel();
        game.RunFor(LoadingScreen::kDoorTime);
        for (int frame = 0; frame < 2000 && !game.grid().levelStartFinished; ++frame) game.Tick();
    }

    // A key never written reads as -1, so it cannot be mistaken for a stored 0 or 1.
    static int Stored(const std::string& key) { return PlayerPrefs::GetInt(key, -1); }

    MiniGame game;
    engine::RecordingAnalytics* sdk = nullptr;  // owned by the scene
};

// One expected SDK event; attempt is the number the event itself carries, which for a failure
// differs from the one in the log.
struct SdkCall {
    Kind kind;
    int attempt;
};

struct RoundCase {
    bool won;
    std::vector<std::string> lines;
    std::vector<SdkCall> calls;
    int missionAttempt;  // "missionAttempt_0" after the round
    int levelAttempt;    // "_LEVELATT1" after the round
};

// A failure is logged under the attempt just played but sent to the SDK with the raised number:
// round one logs ATT1, sends 2 and leaves both counters at 2. After the second failure they stand
// at 3, and the two wins report 3 and leave it there.
TEST_F(LevelAnalyticsTest, FailFailWinWinCountsAttemptsAndLogsStartAndCompletionOnce) {
    const std::vector<RoundCase> rounds = {
        {false,
         {"Send Event Start 1", "missionStarted : 1Attempt : 1", "missionFailed : 1Attempt : 1",
          "Send Event Failed 1:ATT1"},
         {{Kind::MissionStarted, 1}, {Kind::MissionFailed, 2}},
         2,
         2},
        {false,
         {"missionStarted : 1Attempt : 2", "missionFailed : 1Attempt : 2", "Send Event Failed 1:ATT2"},
         {{Kind::MissionStarted, 2}, {Kind::MissionFailed, 3}},
         3,
         3},
        {true,
         {"missionStarted : 1Attempt : 3", "missionCompleted : 1Attempt : 3",
          "Send Event Complete 1   :Move Count 3"},
         {{Kind::MissionStarted, 3}, {Kind::MissionCompleted, 3}},
         3,
         3},
        // A replay of a won level: no second start or completion line.
        {true,
         {"missionStarted : 1Attempt : 3", "missionCompleted : 1Attempt : 3"},
         {{Kind::MissionStarted, 3}, {Kind::MissionCompleted, 3}},
         3,
         3},
    };
    // The rows are not independent: nothing resets the preferences between rounds, so each row
    // expects what the rows before it have stored.
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const RoundCase& c = rounds[round];
        engine::LogCapture capture;
        // The recorder lives as long as the scene, so it is emptied before the round; otherwise
        // the indexes below would point at earlier rounds' events.
        sdk->Clear();
        Play(c.won);
        EXPECT_EQ(AnalyticsLines(capture), c.lines);
        // The level-event lines are errors, the mission lines warnings.
        for (const std::string& line : c.lines) {
            const bool levelEvent = line.starts_with("Send Event");
            const std::vector<std::string> atLevel = levelEvent ? capture.Errors() : capture.Warnings();
            EXPECT_NE(std::find(atLevel.begin(), atLevel.end(), line), atLevel.end()) << line;
        }
        // Has to stop the test on a mismatch, as the loop indexes the recorded events by the
        // expected count.
        ASSERT_EQ(sdk->Events().size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const engine::AnalyticsEvent& event = sdk->Events()[i];
            EXPECT_EQ(event.kind, c.calls[i].kind);
            EXPECT_EQ(event.missionName, "level_1");
            EXPECT_EQ(event.params["attempt"], c.calls[i].attempt);
            EXPECT_EQ(event.params["mission_type"], "Level");
            EXPECT_EQ(event.params["is_tutorial"], false);
        }
        EXPECT_EQ(Stored("missionAttempt_0"), c.missionAttempt);
        EXPECT_EQ(Stored("_LEVELATT1"), c.levelAttempt);
        EXPECT_EQ(Stored("_LEVELSTART1"), 1);
    }
    // Checked after the loop, because the first two rounds are lost.
    EXPECT_EQ(Stored("_LEVELCOMP1"), 1);
}

// The coins parameter is the sum of the fight's reward and the level's own, so a level reward of 8
// would give 12 + 8 = 20. The currency entry is 20 gold whatever that sum is.
TEST_F(LevelAnalyticsTest, AWinReportsTheFixedRewardTheScoreAndTheLevelsRecord) {
    game.grid().finalFightDefeatReward = 12;
    Start();
    Decide(true);
    // Event 0 is the start of the mission and event 1 its completion.
    ASSERT_EQ(sdk->Events().size(), 2u);
    const engine::AnalyticsEvent& completed = sdk->Events()[1];
    EXPECT_EQ(completed.params["coins"], 12 + game.content.levels[0]->reward);
    EXPECT_EQ(completed.rewardCurrencies,
              (std::vector<engine::AnalyticsEvent::Currency>{{"coins", "gold", 20}}));
    const auto& record = completed.params["record"];
    EXPECT_EQ(record["fail_reason"], "no_moves");
    EXPECT_EQ(record["mission_data"]["mission_name"], "main_1");
    EXPECT_EQ(record["moves_data"]["total_moves"], 3);
}

// The steps run after a first Start; lines holds just the failure and abandon lines, and
// levelAttempt is the counter stored at the end.
struct RestartCase {
    const char* name;
    std::vector<char> steps;  // 'F' a failure, 'R' a restart from the result screen
    std::vector<std::string> lines;
    int levelAttempt;
};

class RestartTest : public LevelAnalyticsTest, public ::testing::WithParamInterface<RestartCase> {};

// From a counter of 1, failing logs ATT1 and then stores 2; restarting next stores 3 and logs
// ATT3. In the other order the restart stores 2 and logs ATT2, and the failure logs ATT2 again
// before storing 3. Both orders end at 3, so the lines are what tells them apart.
TEST_P(RestartTest, ARestartRaisesTheAttemptBeforeItsLineAFailureAfter) {
    const RestartCase& c = GetParam();
    Start();
    engine::LogCapture capture;
    for (char step : c.steps) {
        if (step == 'F') Decide(false);
        if (step == 'R') Restart();
    }
    // A restart sends the abandon event first and the new start after it, so the start is the last
    // one recorded.
    EXPECT_EQ(sdk->Events().back().kind, c.steps.back() == 'R' ? Kind::MissionStarted : Kind::MissionFailed)
        << "a restart starts the level again";
    std::vector<std::string> levelLines;
    for (const std::string& line : AnalyticsLines(capture)) {
        if (line.starts_with("Send Event Failed") || line.starts_with("Send Event Abondoned"))
            levelLines.push_back(line);
    }
    EXPECT_EQ(levelLines, c.lines);
    EXPECT_EQ(Stored("_LEVELATT1"), c.levelAttempt);
    // Failures must not count as abandoned: one such event per restart, none per failure.
    const auto abandoned = std::count_if(sdk->Events().begin(), sdk->Events().end(),
                                         [](const auto& e) { return e.kind == Kind::MissionAbandoned; });
    EXPECT_EQ(abandoned, std::count(c.steps.begin(), c.steps.end(), 'R'));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RestartTest,
    ::testing::Values(
        RestartCase{"RestartOnly", {'R'}, {"Send Event Abondoned 1:ATT2"}, 2},
        RestartCase{
            "FailThenRestart", {'F', 'R'}, {"Send Event Failed 1:ATT1", "Send Event Abondoned 1:ATT3"}, 3},
        RestartCase{
            "RestartThenFail", {'R', 'F'}, {"Send Event Abondoned 1:ATT2", "Send Event Failed 1:ATT2"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelAnalyticsTest, TheFirstEventManagerStaysALaterCopyRemovesItselfAndPowerUsesAreLogged) {
    EventManagerPellam* first = EventManagerPellam::Instance();
    ASSERT_NE(first, nullptr);
    engine::SceneObject& copy = game.scene.CreateObject("EventManagerPellam");
    copy.AddComponent<EventManagerPellam>();
    // The Ref turns false once its object is destroyed, whereas the plain reference must not be
    // touched after the tick.
    const engine::Ref<engine::SceneObject> copyRef(copy);
    game.Tick();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(EventManagerPellam::Instance(), first);

    engine::LogCapture capture;
    // The logged text is the same whatever power is named; "Hammer" does not appear in it.
    first->PowerUpUsed(game.grid().gameData.get(), "Hammer");
    EXPECT_EQ(AnalyticsLines(capture), std::vector<std::string>{"Varn Power used"});
}

}  // namespace
