#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/time/Clock.h"
#include "game/core/PendingPayout.h"
#include "game/level/GridManager.h"
#include "game/ui/ResultScreens.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

constexpr int kCoins = 150;
constexpr int kStoredLevel = 3;
constexpr int kDefeatReward = 30;

// When the program dies, counted from the decision of the level (the screen opens 1.5 s after a win
// and 0.5 s after a loss; a win credits 1.8 s after that, a loss 1.6 s).
struct EndCase {
    const char* name;
    bool win;
    float after;
};

const std::vector<EndCase> kEnds = {
    {"win_before_its_screen", true, 1.0f},          {"win_between_popup_and_credit", true, 2.5f},
    {"win_after_the_credit", true, 4.0f},           {"loss_before_its_screen", false, 0.3f},
    {"loss_between_panel_and_credit", false, 1.5f}, {"loss_after_the_credit", false, 3.0f},
};

// Plays a level on the save, decides it and dies `after` seconds later without any clean-up, as a
// killed program would. Returns the child's exit status (0 when it got that far).
int PlayAndDie(const std::string& save, const EndCase& end) {
    const pid_t child = fork();
    if (child == 0) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        testsupport::RealGame game;
        if (!game.Loaded()) _exit(2);
        game.Scene().SetPrefs(engine::SqlitePrefs::Open(save));
        game.Scene().prefs().SetInt("Coins", kCoins);
        game.StartReturning(kStoredLevel);
        GridManager& grid = *GridManager::Instance();
        grid.Init();
        while (!grid.levelStartFinished) testsupport::TickFrames(game.Scene(), 1);
        grid.finalFightDefeatReward = kDefeatReward;
        if (end.win) {
            grid.LevelComplete();
        } else {
            grid.Levelfail();
        }
        const float until = game.Scene().clock().Time() + end.after;
        while (game.Scene().clock().Time() < until) testsupport::TickFrames(game.Scene(), 1);
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the next start of the program finds, credits and leaves in the save.
struct Start {
    int coins;
    int level;
    bool pending;
};

Start StartAgain(const std::string& save) {
    testsupport::RealGame game;
    game.Scene().SetPrefs(engine::SqlitePrefs::Open(save));
    game.BuildFirstLaunch();
    testsupport::TickFrames(game.Scene(), 1);
    return {game.Scene().prefs().GetInt("Coins"), game.Scene().prefs().GetInt("CurrentLevel"),
            PendingPayout::Pending() != PendingPayout::Payout{}};
}

class PendingPayoutRestartTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(PendingPayoutRestartTest, AResultIsPaidOnceWhenTheProgramEndsAnywhereBetweenDecisionAndCredit) {
    const EndCase& end = GetParam();
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    testsupport::RealGame reference;
    ASSERT_TRUE(reference.Loaded()) << reference.Error();
    const int reward = kDefeatReward + (end.win ? reference.Content().levels.at(kStoredLevel)->reward : 0);

    engine::test::TempDirectory directory;
    const std::string save = directory.File("prefs.db");
    ASSERT_EQ(PlayAndDie(save, end), 0);
    const Start first = StartAgain(save);
    EXPECT_EQ(first.coins, kCoins + reward);
    EXPECT_EQ(first.level, kStoredLevel + (end.win ? 1 : 0));
    EXPECT_FALSE(first.pending);
    const Start second = StartAgain(save);
    EXPECT_EQ(second.coins, first.coins) << "credited once, not at every start";
    EXPECT_EQ(second.level, first.level);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
}

INSTANTIATE_TEST_SUITE_P(Ends, PendingPayoutRestartTest, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
