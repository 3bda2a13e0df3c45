#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/GridManager.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MapPoints.h"
#include "game/ui/MatchmakingCardUI.h"
#include "game/ui/MatchmakingScreen.h"
#include "testsupport/FlyingCoins.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

struct SlotCase {
    int level;
    int slot;
};

class MapSlotRule : public ::testing::TestWithParam<SlotCase> {};

TEST_P(MapSlotRule, EachStoredLevelHasItsPointOnThePage) {
    EXPECT_EQ(MapCanvas::Slot(GetParam().level), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Levels, MapSlotRule,
                         ::testing::Values(SlotCase{0, 0}, SlotCase{1, 1}, SlotCase{2, 2}, SlotCase{5, 5},
                                           SlotCase{6, 6}, SlotCase{7, 1}, SlotCase{11, 5}, SlotCase{12, 6},
                                           SlotCase{13, 1}, SlotCase{18, 6}, SlotCase{19, 1},
                                           SlotCase{600, 6}, SlotCase{601, 1}),
                         [](const auto& info) { return "level_" + std::to_string(info.param.level); });

// The real map of a returning player, on a portrait screen, tapped as a finger would.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Loaded()) << game.Error();
        game.Scene().SetScreenSize({540, 960});
    }
    void Start(int storedLevel) {
        game.StartReturning(storedLevel);
        map = MapCanvas::Instance();
    }
    void RunFor(float seconds) { testsupport::RunFor(game.Scene(), seconds); }
    void Tap(const engine::SceneObject& widget) { testsupport::TapCentre(game.Scene(), widget); }
    // Which look each of the page's seven points shows: 'P' passed, 'C' current, 'U' upcoming.
    std::string Looks() const { return LooksOf(0, MapCanvas::kPagePoints); }
    // The same for the points past the page, which show the road ahead.
    std::string LooksAhead() const { return LooksOf(MapCanvas::kPagePoints, map->mapPoints.size()); }
    std::string LooksOf(std::size_t from, std::size_t to) const {
        std::string looks;
        for (std::size_t p = from; p < to; ++p) {
            const auto& point = map->mapPoints[p];
            char look = '?';
            for (int i = 0; i < 3; ++i) {
                const auto* state = point->stateObjects[static_cast<std::size_t>(i)].Get();
                if (state->ActiveSelf() && state->transform().LocalScale().x > 0.5f) look = "PCU"[i];
            }
            looks += look;
        }
        return looks;
    }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> numbers;
        for (const auto& point : map->mapPoints) numbers.push_back(point->levelText->text);
        return numbers;
    }
    float ScreenY(int point) const {
        return engine::UiLayout::ScreenRect(*map->mapPoints[static_cast<std::size_t>(point)]
                                                 ->object()
                                                 .GetComponent<engine::RectTransform>())
            .Center()
            .y;
    }
    const engine::SceneObject& PlayButton() const { return *map->battleText->object().Parent(); }
    bool PanelShown() const { return map->Panel()->ActiveSelf(); }

    testsupport::RealGame game;
    MapCanvas* map = nullptr;
};

struct PageCase {
    int storedLevel;
    const char* looks;
    const char* firstNumber;  // on point 0
};

class MapPageTest : public MapTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MapPageTest, AReturningPlayerSeesTheStoredLevelCurrentWithDoneAndLockedPointsAround) {
    const PageCase& c = GetParam();
    Start(c.storedLevel);
    RunFor(0.5f);
    ASSERT_GT(map->mapPoints.size(), 7u) << "the page and the road ahead";
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(GridManager::Instance()->LevelStarting()) << "no level starts by itself";
    EXPECT_EQ(Looks(), c.looks);
    EXPECT_EQ(Numbers().front(), c.firstNumber);
    // Past the page the next page's levels follow on, all ahead.
    EXPECT_EQ(LooksAhead(), std::string(map->mapPoints.size() - 7, 'U'));
    for (std::size_t p = 1; p < map->mapPoints.size(); ++p)
        EXPECT_EQ(std::stoi(Numbers()[p]), std::stoi(Numbers()[p - 1]) + 1) << "point " << p;
    const int slot = MapCanvas::Slot(c.storedLevel);
    // The point's number, the play button's and the level's own are the same.
    EXPECT_EQ(map->mapPoints[static_cast<std::size_t>(slot)]->levelText->text,
              std::to_string(c.storedLevel + 1));
    EXPECT_EQ(map->battleText->text, std::to_string(c.storedLevel + 1));
    // The current point is scrolled to where the first point sat when the map was built: the strip
    // starts at rest, and the canvas is drawn at half size on this screen.
    EXPECT_NEAR(ScreenY(slot), 480.0f + map->mapPointsTransform[0]->anchoredPosition.y * 0.5f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Pages, MapPageTest,
                         ::testing::Values(PageCase{1, "PCUUUUU", "1"}, PageCase{3, "PPPCUUU", "1"},
                                           PageCase{6, "PPPPPPC", "1"}, PageCase{7, "PCUUUUU", "7"},
                                           PageCase{12, "PPPPPPC", "7"}, PageCase{13, "PCUUUUU", "13"}),
                         [](const auto& info) { return "stored_" + std::to_string(info.param.storedLevel); });

class MapCoverTest : public MapTest, public ::testing::WithParamInterface<int> {};

// Whatever page and point the player is on, no control of the map (its buttons and its wallet)
// lies over what is seen of a level point, the road ahead included.
TEST_P(MapCoverTest, NoControlOfTheMapCoversALevelPoint) {
    Start(GetParam());
    RunFor(0.5f);
    const auto rectOf = [](const engine::SceneObject& object) {
        return engine::UiLayout::ScreenRect(*object.GetComponent<engine::RectTransform>());
    };
    // What of a point is seen: its rect inside the part of the screen the road is drawn in.
    const auto seenOf = [](const engine::SceneObject& object) {
        const std::optional<engine::UiNode> node = engine::UiLayout::Resolve(object);
        return node->ScreenRect().Intersect(node->canvas->ReferenceToScreen(node->clip));
    };
    std::vector<engine::Button*> buttons;
    map->Panel()->GetComponentsInChildren(buttons);
    std::vector<const engine::SceneObject*> controls{map->coinText->object().Parent()};
    for (engine::Button* button : buttons) {
        if (!button->object().GetComponent<MapPoints>()) controls.push_back(&button->object());
    }
    ASSERT_GE(controls.size(), 4u) << "the wallet, the army, the rank and the play button";
    int pointsSeen = 0;
    for (const auto& point : map->mapPoints) {
        const engine::UiRect at = seenOf(point->object());
        if (at.Size().x * at.Size().y <= 0.0f) continue;
        ++pointsSeen;
        for (const engine::SceneObject* control : controls) {
            const glm::vec2 overlap = rectOf(*control).Intersect(at).Size();
            EXPECT_LE(overlap.x * overlap.y, 0.0f)
                << control->Name() << " over the point of level " << point->levelText->text;
        }
    }
    EXPECT_GE(pointsSeen, 5) << "the current point and four ahead at least";
}

INSTANTIATE_TEST_SUITE_P(Levels, MapCoverTest, ::testing::Range(1, 32),
                         [](const auto& info) { return "stored_" + std::to_string(info.param); });

struct PullCase {
    const char* name;
    bool fromAPoint;  // the finger goes down on an upcoming point rather than the meadow
    float screenMove;
};

class MapPullTest : public MapTest, public ::testing::WithParamInterface<PullCase> {};

// The finger pulls the road, from the meadow or from a point, and the points follow it part of the
// way; let go, the road springs back to where the map put it, and the map's own scroll never moved.
TEST_P(MapPullTest, TheStripFollowsAPullAndSpringsBackOnRelease) {
    const PullCase& c = GetParam();
    Start(3);
    game.RunUntilTheLoadingScreenHides();
    const glm::vec2 strip = map->scrollObject->anchoredPosition;
    const float rest = ScreenY(5);
    const glm::vec2 press =
        c.fromAPoint
            ? engine::UiLayout::ScreenRect(*map->mapPoints[5]->object().GetComponent<engine::RectTransform>())
                  .Center()
            : glm::vec2(60.0f, 300.0f);
    engine::Input& input = game.Scene().input();
    input.SetPointer(press, true);
    testsupport::TickFrames(game.Scene(), 1);
    for (int step = 1; step <= 10; ++step) {
        input.SetPointer(press + glm::vec2(0.0f, c.screenMove * static_cast<float>(step) / 10.0f), true);
        testsupport::TickFrames(game.Scene(), 1);
    }
    const float pulled = ScreenY(5) - rest;
    EXPECT_GT(pulled * c.screenMove, 0.0f) << "the road goes the finger's way";
    EXPECT_GT(std::abs(pulled), std::abs(c.screenMove) * 0.25f);
    EXPECT_LE(std::abs(pulled), std::abs(c.screenMove) + 0.5f);
    EXPECT_EQ(map->scrollObject->anchoredPosition, strip);
    input.SetPointer(press + glm::vec2(0.0f, c.screenMove), false);
    RunFor(0.6f);
    EXPECT_NEAR(ScreenY(5), rest, 0.01f) << "back where the map put it";
    EXPECT_EQ(map->scrollObject->anchoredPosition, strip);
    EXPECT_FALSE(map->matchmaking->IsOpen());
    EXPECT_TRUE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(Pulls, MapPullTest,
                         ::testing::Values(PullCase{"down_on_the_meadow", false, -200.0f},
                                           PullCase{"up_on_the_meadow", false, 200.0f},
                                           PullCase{"down_from_a_point", true, -160.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A returning player's wallet is on the map from the start, not only after the next result.
TEST_F(MapTest, TheCoinCounterShowsTheBalanceFromStartUp) {
    game.Scene().prefs().SetInt("Coins", 206);
    Start(3);
    RunFor(0.5f);
    EXPECT_EQ(map->coinText->text, "206");
}

TEST_F(MapTest, AfterAWinTheCounterReplaysTheCoinsAndTheStripScrollsToTheNextPage) {
    Start(6);
    RunFor(0.5f);
    map->Panel()->SetActive(false);  // a level was played
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, 7);
    Coins::SetCoins(250);
    MapCanvas::WonCoins = 50;
    map->ReInit();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(map->coinText->text, "200");
    RunFor(1.95f);
    EXPECT_EQ(testsupport::FlyingCoins(game.Scene()).size(), 10u) << "ten coins in flight";
    EXPECT_EQ(Looks(), "PPPPPPC") << "not refreshed before 3 s";
    RunFor(0.2f);
    EXPECT_EQ(map->coinText->text, "200") << "the counter starts at 2.2 s";
    RunFor(0.9f);  // 3.05 s: the points are refreshed, the counter still runs
    EXPECT_EQ(map->battleText->text, "8");
    EXPECT_NE(map->coinText->text, "250");
    RunFor(0.45f);  // the points' looks have swapped
    EXPECT_EQ(Looks(), "PCUUUUU");
    EXPECT_EQ(map->coinText->text, "250");
    EXPECT_TRUE(testsupport::FlyingCoins(game.Scene()).empty()) << "every coin landed";
    const float rise =
        map->mapPointsTransform[1]->anchoredPosition.y - map->mapPointsTransform[0]->anchoredPosition.y;
    EXPECT_FLOAT_EQ(map->scrollObject->anchoredPosition.y, map->startpos.y - rise);
    EXPECT_EQ(Coins::GetCoin(), 250) << "the map only replays the gain";
}

// Each landing punches the coin icon once, without vibrato: one swell over the whole punch, so that
// coins landing a punch apart keep it swelling rather than flicking it and letting it rest.
TEST_F(MapTest, TheCoinIconSwellsOncePerLandingCoin) {
    Start(6);
    RunFor(0.5f);
    map->Panel()->SetActive(false);
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, 7);
    Coins::SetCoins(250);
    MapCanvas::WonCoins = 50;
    map->ReInit();
    const engine::Transform& icon = map->coinImage->transform();
    bool landing = false;
    int frames = 0;
    int atRest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        testsupport::TickFrames(game.Scene(), 1);
        const std::size_t flying = testsupport::FlyingCoins(game.Scene()).size();
        if (!landing && flying == 10u) landing = true;
        if (!landing) continue;
        if (flying == 0u) break;
        if (flying == 10u) continue;  // the first has not landed yet
        ++frames;
        atRest += std::abs(icon.LocalScale().x - 1.0f) < 1e-3f ? 1 : 0;
    }
    ASSERT_GT(frames, 60) << "the coins land over most of a second";
    EXPECT_LE(atRest, frames / 10) << "the icon rests between landings";
}

TEST_F(MapTest, AfterALossOnlyTheCounterRuns) {
    Start(3);
    RunFor(0.5f);
    const glm::vec2 strip = map->scrollObject->anchoredPosition;
    Coins::SetCoins(40);
    MapCanvas::WonCoins = 40;
    map->ReInit();
    EXPECT_EQ(map->coinText->text, "0");
    RunFor(3.5f);
    EXPECT_EQ(map->coinText->text, "40");
    EXPECT_EQ(Looks(), "PPPCUUU");
    EXPECT_EQ(map->scrollObject->anchoredPosition, strip);
}

// Map, matchmaking, level: the play button opens the screen, whose stages run on their clock, and
// the level starts 4.2 s after it opened.
TEST_F(MapTest, ThePlayButtonOpensMatchmakingAndTheLevelStartsBehindIt) {
    Start(3);
    game.RunUntilTheLoadingScreenHides();
    MatchmakingScreen& screen = *map->matchmaking;
    GridManager& grid = *GridManager::Instance();
    Tap(PlayButton());
    int frames = 0;
    while (!screen.IsOpen() && frames++ < 120) testsupport::TickFrames(game.Scene(), 1);
    ASSERT_TRUE(screen.IsOpen()) << "the press punch, then the screen";
    EXPECT_FALSE(PanelShown()) << "the map steps aside";

    struct Stage {
        float at;
        bool opponentShown;  // the opponent's name and the versus halves
        bool levelStarted;
        bool open;
    };
    const Stage stages[] = {{0.1f, false, false, true}, {1.95f, false, false, true},
                            {2.05f, true, false, true}, {4.15f, true, false, true},
                            {4.25f, true, true, true},  {4.95f, true, true, true},
                            {5.05f, true, true, false}};
    float now = 0.0f;
    for (const Stage& stage : stages) {
        RunFor(stage.at - now);
        now = stage.at;
        SCOPED_TRACE("at " + std::to_string(stage.at) + " s");
        EXPECT_EQ(!screen.opponentName->text.empty(), stage.opponentShown);
        EXPECT_EQ(screen.secondBGTransform->object().ActiveSelf(), stage.opponentShown);
        EXPECT_EQ(grid.LevelStarting() || grid.levelStartFinished, stage.levelStarted);
        EXPECT_EQ(screen.IsOpen(), stage.open);
    }
    EXPECT_EQ(screen.playername->text, "You");
    EXPECT_EQ(screen.playerName->text, "You");
    EXPECT_EQ(screen.opponentname->text, screen.opponentName->text);
    EXPECT_EQ(screen.playerData->anchoredPosition.y, -1920.0f);
    EXPECT_FALSE(PanelShown()) << "the map stays away while the level runs";
    EXPECT_EQ(grid.CurrentLevel, 4);
}

TEST_F(MapTest, OnlyTheCurrentPointOpensMatchmaking) {
    Start(3);
    game.RunUntilTheLoadingScreenHides();
    MatchmakingScreen& screen = *map->matchmaking;
    for (const int p : {1, 2, 4, 6}) {
        Tap(map->mapPoints[static_cast<std::size_t>(p)]->object());
        EXPECT_FALSE(screen.IsOpen()) << "point " << p;
    }
    EXPECT_TRUE(PanelShown());
    Tap(map->mapPoints[3]->object());
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_FALSE(PanelShown());
}

TEST_F(MapTest, TheCardsShowTheUnlockedTypesOfBothSides) {
    Start(3);
    RunFor(0.5f);
    MatchmakingScreen& screen = *map->matchmaking;
    map->OnButtonClicked();
    RunFor(2.1f);
    ASSERT_EQ(screen.playerCharacteerCards.size(), 7u);
    // The first type is always unlocked; the content's others wait for their first merge.
    EXPECT_TRUE(screen.playerCharacteerCards[0]->object().ActiveSelf());
    EXPECT_TRUE(screen.opponentCharacteerCards[0]->object().ActiveSelf());
    EXPECT_FALSE(screen.playerCharacteerCards[6]->object().ActiveSelf());
    EXPECT_EQ(screen.playerCharacteerCards[0]->characterLevelNum->text, "1");
    EXPECT_EQ(screen.playerCharacteerCards[0]->characterImage->sprite, "brawler_blue");
    EXPECT_EQ(screen.opponentCharacteerCards[0]->characterImage->sprite, "brawler_red");
    const int trophies = std::stoi(screen.opponentTrophy->text);
    EXPECT_GE(trophies, 0);
    EXPECT_LE(trophies, 7);
}

}  // namespace
