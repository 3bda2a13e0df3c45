#include <algorithm>
#include <cmath>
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
// The hand's stroke: it jumps back to the piece every 2 s and rests where it stops for 0.7 s.
constexpr int kStrokeWaitFrames = 300;
constexpr float kStrokeJump = 40.0f;
constexpr int kStillFrames = 5;
constexpr float kStill = 0.01f;
// A block's body is 1.5 units square and 0.2 deep; a fingertip's margin.
constexpr float kBlockHalf = 0.75f;
constexpr float kFingertip = 48.0f;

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

    // The cells showing their highlight colour.
    static std::vector<const Gridcell*> Glowing() {
        std::vector<const Gridcell*> glowing;
        for (const auto& ref : GridManager::Instance()->gridcellList) {
            const Gridcell* cell = ref.Get();
            if (cell && cell->renderer->materials.front() == cell->highLightedColor) glowing.push_back(cell);
        }
        return glowing;
    }

    // Where the hand's fingertip is once it starts a stroke again from the piece; false if it does not.
    bool StrokeStart(glm::vec2& at) {
        const TutorialManager& tutorial = *TutorialManager::Instance();
        glm::vec2 previous;
        if (!tutorial.HandScreenPoint(previous)) return false;
        for (int frame = 0; frame < kStrokeWaitFrames; ++frame) {
            testsupport::TickFrames(scene, 1);
            if (!tutorial.HandScreenPoint(at)) return false;
            if (glm::distance(at, previous) > kStrokeJump) return true;
            previous = at;
        }
        return false;
    }

    // A finger on the hand, as a player follows it: down where the stroke starts, along under the
    // fingertip while it moves and up where it stops.
    bool FollowTheHandsStroke() {
        const TutorialManager& tutorial = *TutorialManager::Instance();
        glm::vec2 finger;
        if (!StrokeStart(finger)) return false;
        scene.input().SetPointer(finger, true);
        testsupport::TickFrames(scene, 1);
        for (int still = 0; still < kStillFrames;) {
            glm::vec2 hand;
            if (!tutorial.HandScreenPoint(hand)) return false;
            still = glm::distance(hand, finger) < kStill ? still + 1 : 0;
            finger = hand;
            scene.input().SetPointer(finger, true);
            testsupport::TickFrames(scene, 1);
        }
        scene.input().SetPointer(finger, false);
        testsupport::TickFrames(scene, 1);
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

// Each drop the hand shows is made by a finger that follows it, through the pointer and the camera the
// player sees: the piece lands on the lit cells, every hand step of the script.
TEST_F(TutorialLevelTest, AFingerFollowingTheHandLandsEachPieceOnTheLitCells) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    const TutorialManager& tutorial = *TutorialManager::Instance();
    const GridManager& grid = *GridManager::Instance();
    const auto& steps = tutorial.RunningScript()->tutorialData;
    std::vector<int> handSteps;
    for (const TutorialData& step : steps)
        if (step.isHand) handSteps.push_back(step.index);
    std::vector<int> followed;
    while (!grid.ResultScreenOpened() &&
           RunUntil([&] { return ReadyPiece() || grid.ResultScreenOpened(); }) && ReadyPiece()) {
        const int step = tutorial.counter;
        ASSERT_TRUE(steps[static_cast<std::size_t>(step)].isHand)
            << "a piece to drop without a hand, step " << step;
        const std::vector<engine::Ref<Gridcell>> lit = tutorial.highlightedGridcell;
        std::vector<int> before;
        for (const auto& cell : lit) before.push_back(cell->block ? cell->block->TeamList(0) : 0);
        const engine::Ref<BlockSystem> piece(ReadyPiece());
        ASSERT_TRUE(FollowTheHandsStroke()) << "the hand of step " << step;
        ASSERT_FALSE(piece) << "the drop of step " << step << " was refused";
        for (std::size_t i = 0; i < lit.size(); ++i) {
            const Block* landed = lit[i]->block.Get();
            EXPECT_TRUE(landed && landed->TeamList(0) > before[i])
                << "step " << step << ": no unit of the piece on lit cell " << i;
        }
        followed.push_back(step);
    }
    EXPECT_EQ(followed, handSteps);
    EXPECT_TRUE(grid.ResultScreenOpened());
}

// The tray's piece takes a finger anywhere on it and a fingertip (48 px at 540 x 960) off its blocks, under
// the first level's camera and the widest any level has.
TEST_F(TutorialLevelTest, ThePieceTakesAFingerOnItsGapAndAFingertipOffItsBlocks) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    ASSERT_TRUE(RunUntil([this] { return ReadyPiece() != nullptr; }));
    BlockSystem& piece = *ReadyPiece();
    const float offered = piece.transform().LocalScale().x;
    float widest = 0.0f;
    for (const auto& level : game.Content().levels) widest = std::max(widest, level->cameraSize);
    engine::Camera& camera = *engine::Camera::Main(scene);
    for (const float size : {camera.orthographicSize, widest}) {
        camera.orthographicSize = size;
        // The blocks' outline on the screen, from the corners of their bodies.
        glm::vec2 low(1e9f), high(-1e9f);
        for (const auto& block : piece.blocks) {
            for (const glm::vec3 corner :
                 {glm::vec3(-1, 0, -1), glm::vec3(1, 0, -1), glm::vec3(-1, 0, 1), glm::vec3(1, 0, 1),
                  glm::vec3(-1, -0.27f, -1), glm::vec3(1, -0.27f, -1)}) {
                const glm::vec2 at = Screen(block->transform().Position() + corner * kBlockHalf * offered);
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
        }
        const glm::vec2 mid = (low + high) * 0.5f;
        const float m = kFingertip;
        const float d = kFingertip / std::sqrt(2.0f);
        const std::vector<glm::vec2> presses{mid,  // between the two blocks
                                             {low.x - m, mid.y},
                                             {high.x + m, mid.y},
                                             {mid.x, low.y - m},
                                             {mid.x, high.y + m},
                                             {low.x - d, low.y - d},
                                             {high.x + d, low.y - d},
                                             {low.x - d, high.y + d},
                                             {high.x + d, high.y + d}};
        for (const glm::vec2 at : presses) {
            scene.input().SetPointer(at, true);
            testsupport::TickFrames(scene, 1);
            EXPECT_TRUE(piece.shouldMove)
                << "camera " << size << ", a press at " << at.x << ", " << at.y << " off the blocks' outline "
                << low.x << ", " << low.y << " - " << high.x << ", " << high.y;
            scene.input().SetPointer(at, false);
            testsupport::TickFrames(scene, 60);
            // Back home at the offered size, for the next press to be judged as the first.
            piece.transform().SetLocalScale(glm::vec3(offered));
        }
    }
}

// The new-unit popup a merge of the script opens is nothing the step points into: while it is open the
// step's card and hand are hidden, and they come back once it is continued.
TEST_F(TutorialLevelTest, TheNewUnitPopupHidesTheStepsCardAndHandWhileItIsOpen) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    const TutorialManager& tutorial = *TutorialManager::Instance();
    const GridManager& grid = *GridManager::Instance();
    const engine::SceneObject& popup = *scene.FindComponent<CharacterUnlockUI>()->parent;
    int framesOpen = 0;
    bool wasOpen = false;
    bool shownAfter = false;
    const float start = scene.clock().Time();
    while (!grid.ResultScreenOpened() && scene.clock().Time() - start < kLevelCap) {
        if (ReadyPiece()) {
            ASSERT_TRUE(FollowTheHand());
        }
        const bool open = popup.ActiveInHierarchy();
        // The popup opens in a routine, after the tutorial's frame: it stands back from the next one.
        if (open && wasOpen) {
            ++framesOpen;
            glm::vec2 hand;
            EXPECT_FALSE(tutorial.TextBox->object().ActiveInHierarchy()) << "the card under the popup";
            EXPECT_FALSE(tutorial.HandScreenPoint(hand)) << "the hand under the popup";
        }
        if (!open && framesOpen > 0 && tutorial.TextBox->object().ActiveSelf())
            shownAfter = shownAfter || tutorial.TextBox->object().ActiveInHierarchy();
        wasOpen = open;
        TapUnlockContinue();
        testsupport::TickFrames(scene, 1);
    }
    EXPECT_GT(framesOpen, 0) << "the script opens the popup";
    EXPECT_TRUE(shownAfter) << "the card back once it is continued";
}

// A drop the game refuses during a step leaves the step showing: the same cells lit, the hand pointing.
TEST_F(TutorialLevelTest, ARefusedDropKeepsTheStepsGlowAndHand) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ASSERT_TRUE(RunUntilTheLevelHasStarted());
    ASSERT_TRUE(RunUntil([this] { return ReadyPiece() != nullptr; }));
    const TutorialManager& tutorial = *TutorialManager::Instance();
    const std::vector<const Gridcell*> lit = Glowing();
    ASSERT_FALSE(lit.empty());
    const std::size_t litCount = tutorial.highlightedGridcell.size();
    // A press between the domino's two blocks takes it; let go in the tray, it is sent home.
    const engine::Ref<BlockSystem> piece(ReadyPiece());
    const glm::vec2 gap = Screen(piece->transform().Position());
    scene.input().SetPointer(gap, true);
    testsupport::TickFrames(scene, 1);
    ASSERT_TRUE(piece->shouldMove) << "the gap between the blocks takes the finger";
    scene.input().SetPointer(gap, false);
    testsupport::TickFrames(scene, 30);
    ASSERT_TRUE(piece) << "sent home";
    EXPECT_EQ(piece->transform().Position(), piece->lastPosition);

    EXPECT_EQ(Glowing(), lit) << "the step's cells stay lit";
    EXPECT_EQ(tutorial.highlightedGridcell.size(), litCount);
    glm::vec2 hand;
    EXPECT_TRUE(tutorial.HandScreenPoint(hand)) << "and its hand points on";
    EXPECT_EQ(tutorial.counter, 0);
    ASSERT_TRUE(FollowTheHandsStroke());
    EXPECT_FALSE(piece) << "the next try, following the hand, is taken";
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
