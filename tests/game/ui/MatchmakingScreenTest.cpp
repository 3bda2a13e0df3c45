#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameSettings.h"
#include "game/level/GridManager.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MatchmakingCardUI.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "game/units/Character.h"
#include "game/units/MatchData.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

constexpr int kStoredLevel = 3;

// A returning player on a portrait screen, from the map's PLAY through the matchmaking screen into the
// level, pressing the real buttons.
class MatchmakingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        ASSERT_TRUE(game.Loaded()) << game.Error();
        scene.SetScreenSize({540, 960});
        game.StartReturning(kStoredLevel);
        map = MapCanvas::Instance();
        grid = GridManager::Instance();
        screen = map->matchmaking.Get();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }

    void RunFor(float seconds) { testsupport::RunFor(scene, seconds); }
    template <class Done>
    bool RunUntil(Done done, float seconds = 12.0f) {
        const double until = scene.clock().PreciseTime() + seconds;
        while (!done() && scene.clock().PreciseTime() < until) testsupport::TickFrames(scene, 1);
        return done();
    }
    void Tap(const engine::SceneObject& widget) { testsupport::TapCentre(scene, widget); }

    // The second stage, which presents the rival (the name label keeps the last match's until then).
    bool OpponentShown() const { return screen->secondBGTransform->object().ActiveSelf(); }

    static std::vector<int> OpponentLevels() {
        std::vector<int> levels;
        for (const auto& copy : MatchData::Instance()->matchaOpponentData) levels.push_back(copy->level);
        return levels;
    }

    // PLAY on the map; the opponent's levels as the screen presents them, once the level runs.
    std::vector<int> PlayFromTheMap() {
        game.RunUntilTheLoadingScreenHides();
        EXPECT_TRUE(RunUntil([this] { return map->Panel()->ActiveInHierarchy(); })) << "the map is up";
        Tap(*map->BattleButton());
        EXPECT_TRUE(RunUntil([this] { return screen->IsOpen() && OpponentShown(); }));
        const std::vector<int> shown = OpponentLevels();
        for (std::size_t i = 0; i < screen->opponentCharacteerCards.size(); ++i) {
            const MatchmakingCardUI& card = *screen->opponentCharacteerCards[i];
            if (card.object().ActiveSelf()) {
                EXPECT_EQ(card.characterLevelNum->text, std::to_string(shown[i]));
            }
        }
        EXPECT_TRUE(RunUntil([this] { return grid->levelStartFinished && !screen->IsOpen(); }));
        return shown;
    }

    // The level runs against `levels`: the opponent's copies and the units laid out from them.
    void ExpectTheOpponentAt(const std::vector<int>& levels) {
        EXPECT_EQ(OpponentLevels(), levels);
        int units = 0;
        for (const Character* unit : scene.FindComponents<Character>()) {
            if (unit->id != 1) continue;
            ++units;
            const auto& copies = MatchData::Instance()->matchaOpponentData;
            const auto copy = std::find_if(copies.begin(), copies.end(),
                                           [unit](const auto& c) { return c.get() == unit->characterData; });
            ASSERT_NE(copy, copies.end()) << "an opponent unit fights with the opponent's copy";
            EXPECT_EQ(unit->characterData->level, levels[static_cast<std::size_t>(copy - copies.begin())]);
        }
        EXPECT_GT(units, 0) << "the formation lays out opponent units";
    }

    void RestartFromTheSettings() {
        Tap(UIManager::Instance()->settingsButton->object());
        RunFor(0.5f);
        auto* settings = scene.FindComponent<GameSettings>(true);
        ASSERT_TRUE(settings->Isopen);
        Tap(settings->reloadButton->object());
        RunFor(0.2f);
        Tap(settings->confirmRestartButton->object());
        ASSERT_TRUE(RunUntil([this] { return grid->LevelStarting(); }));
        ASSERT_TRUE(RunUntil([this] { return grid->levelStartFinished; }));
    }

    testsupport::RealGame game;
    engine::Scene& scene = game.Scene();
    MapCanvas* map = nullptr;
    GridManager* grid = nullptr;
    MatchmakingScreen* screen = nullptr;
};

// Two wins without an upgrade raise one random type: a fresh balance at a restart would draw another.
// The wins counter moves on before the restarts, so that any new balance differs from the one shown.
TEST_F(MatchmakingScreenTest, ARestartMeetsTheOpponentTheScreenShowed) {
    grid->winUpgradeCount = 2;
    const std::vector<int> shown = PlayFromTheMap();
    ExpectTheOpponentAt(shown);
    grid->winUpgradeCount = 3;
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        RestartFromTheSettings();
        ExpectTheOpponentAt(shown);
    }
}

// A lost level goes back to the map through RETRY; its PLAY presents a match again, and the level is
// fought against the opponent that screen showed.
TEST_F(MatchmakingScreenTest, AfterALossAndRetryTheLevelMeetsTheOpponentTheNewScreenShowed) {
    grid->winUpgradeCount = 2;
    PlayFromTheMap();
    grid->Levelfail();
    ResultScreens* screens = ResultScreens::Instance();
    ASSERT_TRUE(RunUntil([screens] { return screens->Showing(); }));
    RunFor(2.0f);  // the fail panel and its buttons grow in
    Tap(screens->retryButton->object());
    ASSERT_TRUE(RunUntil([this] { return !grid->LevelObject; }));
    grid->winUpgradeCount = 3;
    const std::vector<int> shown = PlayFromTheMap();
    EXPECT_EQ(shown[0], 2) << "three wins raise the first two types";
    EXPECT_EQ(shown[1], 2);
    ExpectTheOpponentAt(shown);
}

// The rival is one of the leaderboard's authored players, never a name from anywhere else.
TEST_F(MatchmakingScreenTest, TheRivalIsNamedFromTheLeaderboardsUsernames) {
    const std::vector<std::string>& authored = game.Content().leaderboard._usernames;
    std::set<std::string> seen;
    for (int match = 0; match < 12; ++match) {
        screen->Open();
        RunFor(MatchmakingScreen::kOpponentFound + 0.05f);
        const std::string name = screen->opponentName->text;
        EXPECT_NE(std::find(authored.begin(), authored.end(), name), authored.end()) << name;
        EXPECT_EQ(screen->opponentname->text, name);
        seen.insert(name);
    }
    EXPECT_GE(seen.size(), 4u) << "drawn at random";
}

// FINDING RIVAL is not a still picture: its dots swell in turn until the rival is found, and rest
// once the versus flash has taken over.
TEST_F(MatchmakingScreenTest, TheSearchingDotsPulseWhileTheRivalIsSought) {
    game.RunUntilTheLoadingScreenHides();
    Tap(*map->BattleButton());
    ASSERT_TRUE(RunUntil([this] { return screen->IsOpen(); }));
    ASSERT_EQ(screen->searchingDots.size(), 3u);
    std::vector<std::set<int>> sizes(screen->searchingDots.size());
    std::vector<float> lowest(sizes.size(), 10.0f);
    std::vector<float> highest(sizes.size(), 0.0f);
    while (!OpponentShown()) {
        testsupport::TickFrames(scene, 1);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const float scale = screen->searchingDots[i]->transform().LocalScale().x;
            sizes[i].insert(static_cast<int>(scale * 100.0f));
            lowest[i] = std::min(lowest[i], scale);
            highest[i] = std::max(highest[i], scale);
        }
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE("dot " + std::to_string(i));
        EXPECT_GE(sizes[i].size(), 20u) << "it moves all the time";
        EXPECT_LT(lowest[i], 0.7f);
        EXPECT_GT(highest[i], 1.0f);
    }
    // In turn, not together.
    EXPECT_NE(screen->searchingDots[0]->transform().LocalScale(),
              screen->searchingDots[1]->transform().LocalScale());
    RunFor(MatchmakingScreen::kVersus - MatchmakingScreen::kOpponentFound + 0.05f);
    for (const auto& dot : screen->searchingDots) EXPECT_FALSE(engine::Tweens::IsTweening(dot->object()));
}

}  // namespace
