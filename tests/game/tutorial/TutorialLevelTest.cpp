#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiLayout.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/CharacterUnlockUI.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/ResultScreens.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// The scripted level needs a few minutes of game time at most, its final battle included.
constexpr float kLevelCap = 600.0f;
constexpr float kAligned = 0.02f;
constexpr int kMaxCarryFrames = 120;

// A first launch: level 1, the scripted level, starts by itself. The player here follows the hand:
// each piece is carried by its first block onto the first lit cell, through the pointer.
class TutorialLevelTest : public ::testing::Test {
protected:
    TutorialLevelTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        if (!game.Loaded()) return;
        scene.SetScreenSize({540, 960});
        scene.random().Seed(3);
        game.BuildFirstLaunch();
    }

    bool RunUntilTheLevelHasStarted() {
        return RunUntil([] { return GridManager::Instance()->levelStartFinished; });
    }
    ~TutorialLevelTest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }

    template <class Done>
    bool RunUntil(Done done) {
        const float start = scene.clock().Time();
        while (!done() && scene.clock().Time() - start < kLevelCap) {
            TapUnlockContinue();
            testsupport::TickFrames(scene, 1);
        }
        return done();
    }

    // A merge into a locked type shows the unlock popup, which holds the board until continued.
    void TapUnlockContinue() {
        const auto* popup = scene.FindComponent<CharacterUnlockUI>(true);
        const engine::Button* go = popup ? popup->continueButton.Get() : nullptr;
        if (go && go->object().ActiveInHierarchy() && go->IsInteractable())
            testsupport::TapCentre(scene, go->object());
    }

    glm::vec2 Screen(glm::vec3 world) const {
        return glm::vec2(engine::Camera::Main(scene)->WorldToScreenPoint(world));
    }

    // The tray's tutorial piece once it has grown in and the player may take it.
    BlockSystem* ReadyPiece() const {
        const GridManager& grid = *GridManager::Instance();
        BlockSystem* piece = grid.spawner->tutorialHolder.Get();
        const bool ready = piece && piece->object().ActiveInHierarchy() && !piece->blocks.empty() &&
                           grid.currentChance == GameChance::Player && BlockSystem::singleMove &&
                           !TutorialManager::Instance()->highlightedGridcell.empty() &&
                           piece->transform().LocalScale().x > 0.59f;
        return ready ? piece : nullptr;
    }

    // Presses the piece's first block, carries it until that block is over `target` as the drop sees
    // it (a block lands on the cell under it, looked for from a little way off), and lets go.
    void CarryOnto(BlockSystem& piece, const Gridcell& target) {
        const engine::Ref<Block> first = piece.blocks.front();
        glm::vec2 finger = Screen(first->transform().Position());
        scene.input().SetPointer(finger, true);
        testsupport::TickFrames(scene, 2);
        for (int frame = 0; frame < kMaxCarryFrames && first; ++frame) {
            glm::vec3 remaining =
                target.transform().Position() - BlockSystem::kProjectionShift - first->transform().Position();
            remaining.y = 0.0f;
            if (glm::length(remaining) < kAligned && frame > 30) break;
            const glm::vec3 at = first->transform().Position();
            finger += Screen(at + remaining) - Screen(at);
            scene.input().SetPointer(finger, true);
            testsupport::TickFrames(scene, 1);
        }
        scene.input().SetPointer(finger, false);
        testsupport::TickFrames(scene, 1);
    }

    // Follows the hand once: waits for the next piece the script deals and drops it on the lit cells.
    bool FollowTheHand() {
        if (!RunUntil([this] {
                return ReadyPiece() || GridManager::Instance()->currentChance == GameChance::None;
            }))
            return false;
        BlockSystem* piece = ReadyPiece();
        if (!piece) return false;
        const Gridcell* lit = TutorialManager::Instance()->highlightedGridcell.front().Get();
        if (!lit) return false;
        CarryOnto(*piece, *lit);
        return true;
    }

    // Follows the hand through the whole script to the result screen, noting each step reached.
    bool PlayTheScript(std::vector<int>& reached, int& drops) {
        const TutorialManager& tutorial = *TutorialManager::Instance();
        const GridManager& grid = *GridManager::Instance();
        reached = {tutorial.counter};
        const float start = scene.clock().Time();
        while (!grid.ResultScreenOpened() && scene.clock().Time() - start < kLevelCap) {
            if (ReadyPiece()) {
                if (!FollowTheHand()) return false;
                ++drops;
            }
            TapUnlockContinue();
            testsupport::TickFrames(scene, 1);
            if (tutorial.counter != reached.back()) reached.push_back(tutorial.counter);
        }
        return grid.ResultScreenOpened();
    }

    testsupport::RealGame game;
    engine::Scene& scene = game.Scene();
};

TEST_F(TutorialLevelTest, APlayerFollowingTheLitCellsPlaysTheScriptToTheFinalBattleAndWins) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    TutorialManager& tutorial = *TutorialManager::Instance();
    GridManager& grid = *GridManager::Instance();
    ASSERT_TRUE(tutorial.isTutorial);
    ASSERT_NE(tutorial.RunningScript(), nullptr);
    const int steps = static_cast<int>(tutorial.RunningScript()->tutorialData.size());
    glm::vec2 hand;
    EXPECT_TRUE(tutorial.HandScreenPoint(hand)) << "the hand shows the first drop";
    EXPECT_TRUE(tutorial.TextBox->object().ActiveInHierarchy());

    std::vector<int> reached;
    int drops = 0;
    ASSERT_TRUE(PlayTheScript(reached, drops)) << "stuck at step " << tutorial.counter;
    std::vector<int> all(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(reached, all) << "every step in order, none skipped";
    EXPECT_EQ(drops, grid.currentLevel->moves) << "one drop a turn";
    EXPECT_FALSE(tutorial.panel->ActiveSelf()) << "the final battle hides the overlay";
    EXPECT_TRUE(grid.CheckLevelComplete()) << "the script's level is won by a player who follows it";
}

TEST_F(TutorialLevelTest, AReplayAfterAFailureStartsAgainAtStepZeroWithItsPiece) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    TutorialManager& tutorial = *TutorialManager::Instance();
    GridManager& grid = *GridManager::Instance();
    const TutorialData& first = tutorial.RunningScript()->tutorialData.front();
    ASSERT_TRUE(FollowTheHand());
    ASSERT_TRUE(RunUntil([&] { return tutorial.counter >= 2; }));
    ASSERT_EQ(tutorial.blockSpawn, 2);

    // The tester's key for a failed level, halfway through the script.
    grid.debugKeys = true;
    scene.input().PressKey(engine::Key::F);
    ASSERT_TRUE(RunUntil([&] { return grid.ResultScreenOpened(); }));
    const engine::Button* retry = ResultScreens::Instance()->retryButton.Get();
    ASSERT_TRUE(RunUntil([&] {
        return retry->object().ActiveInHierarchy() && retry->IsInteractable() &&
               retry->transform().LocalScale().x > 0.99f;
    }));
    testsupport::TapCentre(scene, retry->object());
    // The retry goes back to the map, whose battle button plays the level again.
    const engine::SceneObject* battle = MapCanvas::Instance()->BattleButton();
    ASSERT_TRUE(RunUntil([&] {
        return !LoadingScreen::Instance()->IsShowing() && battle->ActiveInHierarchy() &&
               battle->transform().LocalScale().x > 0.99f;
    }));
    testsupport::TapCentre(scene, *battle);
    ASSERT_TRUE(RunUntil([&] { return grid.LevelStarting(); }));
    ASSERT_TRUE(RunUntil([&] { return grid.levelStartFinished && grid.spawner->tutorialHolder; }));

    EXPECT_TRUE(tutorial.isTutorial);
    EXPECT_EQ(tutorial.counter, 0);
    EXPECT_EQ(tutorial.blockSpawn, 0);
    EXPECT_EQ(tutorial.characterSpawn, 0);
    const BlockSystem& offered = *grid.spawner->tutorialHolder;
    EXPECT_EQ(offered.blocks.size(), 2u) << "step 0's piece again";
    EXPECT_EQ(tutorial.GetCurrentBlockSystem(), first.spawnBlockSystem);
    EXPECT_EQ(tutorial.GetCurrentCharacter(), first.blockCharacters);
    EXPECT_FALSE(tutorial.highlightedGridcell.empty()) << "and its lit cells";
}

TEST_F(TutorialLevelTest, TheFirstWinLeadsToTheUpgradeLessonOnTheMap) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    std::vector<int> reached;
    int drops = 0;
    ASSERT_TRUE(PlayTheScript(reached, drops));
    ASSERT_TRUE(GridManager::Instance()->CheckLevelComplete());
    const engine::SceneObject& next = *ResultScreens::Instance()->nextButton;
    ASSERT_TRUE(
        RunUntil([&] { return next.ActiveInHierarchy() && next.transform().LocalScale().x > 0.99f; }));
    testsupport::TapCentre(scene, next);
    const TutorialManager& tutorial = *TutorialManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return tutorial.LessonStage() == TutorialManager::Lesson::OpenPanel; }));
    EXPECT_TRUE(tutorial.isTutorial);
    EXPECT_EQ(tutorial.infoTitleText->text, "Upgrade");
    glm::vec2 hand;
    ASSERT_TRUE(tutorial.HandScreenPoint(hand));
    const auto* button = MapCanvas::Instance()->upgradeButton->object().GetComponent<engine::RectTransform>();
    EXPECT_TRUE(engine::UiLayout::ScreenRect(*button).Contains(hand));
}

// A script of three steps, waiting for nothing, Placed and Complete, the last with the player's second
// piece. A drop on an empty cell passes the turn before it reports the placement.
TutorialInfo ThreeSteps(const GameContent& content, TutorialData::State second = TutorialData::State::Placed,
                        bool secondHasAPiece = true) {
    const engine::Template* single = content.FindTemplate(std::string(GameContent::kPiecePrefix) + "single");
    const std::vector<const engine::Template*> brawler{content.roster.front()->Character};
    const auto step = [&](TutorialData::State waits, PlacementType placement) {
        TutorialData data;
        data.isHand = true;
        data.spawnBlockSystem = single;
        data.blockCharacters = brawler;
        data.placementType = placement;
        data.invokeState = waits;
        return data;
    };
    TutorialInfo script{
        "three steps",
        1,
        {step(TutorialData::State::Drag, PlacementType::Empty), step(second, PlacementType::Any),
         step(TutorialData::State::Complete, PlacementType::Any)}};
    if (!secondHasAPiece) script.tutorialData[1].spawnBlockSystem = nullptr;
    return script;
}

TEST_F(TutorialLevelTest, StepsFollowOnlyTheEventTheNextOneWaitsForAndThePlayersPieceStopsAtTheLastStep) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    TutorialManager& tutorial = *TutorialManager::Instance();
    tutorial.tutorialInfo = {ThreeSteps(game.Content())};
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    ASSERT_EQ(tutorial.counter, 0);

    ASSERT_TRUE(FollowTheHand());
    // The turn passed (Complete) before the drop was reported (Placed): only Placed moved it on.
    EXPECT_EQ(tutorial.counter, 1);
    EXPECT_EQ(tutorial.blockSpawn, 2) << "the player's next piece is two steps on";
    EXPECT_EQ(tutorial.characterSpawn, 2);
    ASSERT_TRUE(RunUntil([&] { return GridManager::Instance()->currentChance == GameChance::Player; }));
    EXPECT_EQ(tutorial.counter, 2) << "the opponent's drop completed";

    ASSERT_TRUE(FollowTheHand());
    EXPECT_EQ(tutorial.counter, 2) << "nothing follows the last step";
    EXPECT_EQ(tutorial.blockSpawn, 2) << "clamped to the last step";
    EXPECT_EQ(tutorial.characterSpawn, 2);
}

// The opponent's turn on a step that gives it no piece passes at once, with a warning, instead of
// waiting for a piece that never comes.
TEST_F(TutorialLevelTest, TheOpponentsTurnOnAStepWithoutAPiecePassesWithAWarning) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    TutorialManager& tutorial = *TutorialManager::Instance();
    tutorial.tutorialInfo = {ThreeSteps(game.Content(), TutorialData::State::Complete, false)};
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    engine::LogCapture log;
    ASSERT_TRUE(FollowTheHand());
    ASSERT_EQ(tutorial.counter, 1) << "the opponent's step";
    const float start = scene.clock().Time();
    ASSERT_TRUE(RunUntil([&] { return GridManager::Instance()->currentChance == GameChance::Player; }));
    EXPECT_LT(scene.clock().Time() - start, 1.0f) << "no opponent's piece to wait for";
    EXPECT_TRUE(log.Contains("the tutorial gives the opponent no piece"));
    EXPECT_EQ(tutorial.counter, 2) << "the passed turn completes like any other";
    EXPECT_TRUE(FollowTheHand()) << "and the player plays on";
}

}  // namespace
