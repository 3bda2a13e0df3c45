#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/authoring/GameScene.h"
#include "game/content/GameContent.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "testsupport/RealContent.h"

namespace {

// Where over a cell the block is drawn, in cell sizes from its centre: the middle and towards each
// edge, far enough out that a block drawn a third of a cell off lands on a neighbour.
constexpr std::array<glm::vec2, 5> kSpots{glm::vec2(0.0f, 0.0f), glm::vec2(0.25f, 0.0f),
                                          glm::vec2(-0.25f, 0.0f), glm::vec2(0.0f, 0.25f),
                                          glm::vec2(0.0f, -0.25f)};
constexpr int kDragFrames = 8;
constexpr int kGrowFramesCap = 120;
constexpr float kPixelTolerance = 0.5f;

// The real scene on the real content, started on the first level laid out by `levelTemplate`. The
// tray offers single blocks; the opponent has no pieces and hands every turn straight back.
class BoardGame {
public:
    explicit BoardGame(const std::string& levelTemplate) {
        std::string error;
        content = testsupport::RealContent::Load(error);
        if (!content) return;
        const engine::Template* laidOn = content->FindTemplate("level:" + levelTemplate);
        const engine::Template* single =
            content->FindTemplate(GameContent::kPiecePrefix + std::string("single"));
        for (std::size_t i = 0; i < content->levels.size(); ++i) {
            LevelSO& level = *content->levels[i];
            level.playerSpawnableBlocks = {single};
            level.AiSpawnableBlocks.clear();
            const int number = static_cast<int>(i) + 1;
            // A scripted level deals the script's pieces, not the single ones.
            const bool scripted =
                std::any_of(content->tutorials.begin(), content->tutorials.end(),
                            [number](const TutorialInfo& info) { return info.levelNumber == number; });
            if (level.levelObject == laidOn && levelNumber == 0 && !scripted) levelNumber = number;
        }
        PlayerPrefs::SetInt("CurrentLevel", 1);
        GameScene::Build(scene, *content);
        while (!GameManager::Instance()->StartSequenceFinished()) Tick();
        GridManager& grid = *GridManager::Instance();
        grid.levelTested = levelNumber;
        grid.GoToLevel();
        grid.Init();
        while (!grid.levelStartFinished) Tick();
        grid.SetCurrentLevelMoves(100000);
        ClearBoard();
    }

    void Tick() { scene.Tick(scene.clock().FixedStep()); }

    glm::vec2 Screen(glm::vec3 world) const {
        return glm::vec2(engine::Camera::Main(scene)->WorldToScreenPoint(world));
    }

    void ClearBoard() {
        GridManager& grid = *GridManager::Instance();
        for (auto& block : grid.blockList) {
            if (block) scene.Destroy(block->object());
        }
        grid.blockList.clear();
        for (auto& cell : grid.gridcellList) cell->block.Reset();
        Tick();
    }

    // A tray piece that can be picked up on the player's turn; null if none comes within 5 s.
    BlockSystem* NextPiece() {
        const GridManager& grid = *GridManager::Instance();
        for (int frame = 0; frame < 600; ++frame) {
            if (grid.currentChance == GameChance::Player) {
                for (const auto& holder : grid.spawner->spawnHolders) {
                    BlockSystem* piece = holder.Get();
                    if (piece && !piece->blocks.empty()) return piece;
                }
            }
            Tick();
        }
        return nullptr;
    }

    void MovePointer(glm::vec2 to, bool held, int frames) {
        const glm::vec2 from = pointer;
        for (int i = 1; i <= frames; ++i) {
            pointer = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames));
            scene.input().SetPointer(pointer, held);
            Tick();
        }
    }

    std::unique_ptr<GameContent> content;
    engine::Scene scene;
    int levelNumber = 0;
    glm::vec2 pointer{0.0f};
};

std::vector<int> LitCells(const GridManager& grid) {
    std::vector<int> lit;
    for (std::size_t i = 0; i < grid.gridcellList.size(); ++i) {
        const Gridcell& cell = *grid.gridcellList[i];
        if (cell.renderer->materials.front() == cell.highLightedColor) lit.push_back(static_cast<int>(i));
    }
    return lit;
}

// For every cell of every board: the finger carries a block until it is drawn over a spot of the
// cell as the main camera shows it, and letting go puts the block on that cell.
TEST(DrawnLandingTest, ABlockDrawnOverACellLightsItAndLandsOnIt) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::string error;
    const std::unique_ptr<GameContent> real = testsupport::RealContent::Load(error);
    ASSERT_NE(real, nullptr) << error;
    for (const LevelTemplateDef& levelTemplate : real->levelTemplates) {
        SCOPED_TRACE("board " + levelTemplate.board);
        BoardGame game(levelTemplate.name);
        ASSERT_NE(game.levelNumber, 0) << "no level is laid on it";
        const float cellSize = real->FindBoard(levelTemplate.board)->cellSize;
        GridManager& grid = *GridManager::Instance();
        ASSERT_FALSE(grid.gridcellList.empty());
        for (std::size_t index = 0; index < grid.gridcellList.size(); ++index) {
            Gridcell& cell = *grid.gridcellList[index];
            if (!cell.isVisible) continue;
            for (glm::vec2 spot : kSpots) {
                SCOPED_TRACE("cell " + std::to_string(index) + " spot (" + std::to_string(spot.x) + ", " +
                             std::to_string(spot.y) + ")");
                BlockSystem* piece = game.NextPiece();
                ASSERT_NE(piece, nullptr);
                const engine::Ref<Block> block = piece->blocks.front();
                const glm::vec2 target =
                    game.Screen(cell.transform().Position() + glm::vec3(spot.x, 0.0f, spot.y) * cellSize);

                game.pointer = game.Screen(block->transform().Position());
                game.MovePointer(game.pointer, true, 1);
                ASSERT_TRUE(piece->shouldMove) << "the press picked the piece up";
                // Carried at full size: the block stands where it will be let go only then.
                for (int frame = 0; frame < kGrowFramesCap && piece->transform().LocalScale().x != 1.0f;
                     ++frame)
                    game.MovePointer(game.pointer, true, 1);
                game.MovePointer(target, true, kDragFrames);
                // The finger stands off the piece: move it by what the block is still off the target.
                game.MovePointer(game.pointer + target - game.Screen(block->transform().Position()), true,
                                 kDragFrames);
                ASSERT_LT(glm::distance(game.Screen(block->transform().Position()), target), kPixelTolerance);

                EXPECT_EQ(LitCells(grid), std::vector<int>{static_cast<int>(index)});
                game.MovePointer(game.pointer, false, 1);
                EXPECT_EQ(cell.block.Get(), block.Get()) << "the block landed elsewhere or was refused";
                game.ClearBoard();
            }
        }
    }
}

}  // namespace
