/*
 * Tears level 2 of the mini game down at ten moments of its start and opening turn, then checks
 * that level 3 starts as if nothing had run before it. The fixture counts the routines of the idle
 * scene and searches for a random seed with which the opponent opens; the test replays that seed
 * up to its moment, resets and compares. Both levels run in one scene, so anything the first
 * leaves behind shows in the counts of the second. "CurrentLevel" is 0-based and must be stored
 * before each Init: 1 opens level 2.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include "game/ai/AI.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/LevelObject.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/ui/UIManager.h"
#include "tests/game/level/MiniGame.h"

namespace {

// Runs as MiniGame's extend callback, when the levels already exist and the scene is not built
// yet; any earlier and the loop would find no level to give the piece to.
void AddPieces(GameContent& content) {
    content.pieces = {{"single", {{0, 0}}}};
    for (auto& level : content.levels) {
        level->playerSpawnableBlocks = {&content.TemplateNamed("piece:single")};
        level->AiSpawnableBlocks = {&content.TemplateNamed("piece:single")};
    }
}

struct ResetCase {
    const char* name;
    float at;  // seconds after Init
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

// Level 2 of the mini game, opened by the opponent (so that its first turn is under way while the
// start plays), torn down at a moment of its start; then level 3 starts.
class EarlyResetTest : public ::testing::TestWithParam<ResetCase> {
protected:
    EarlyResetTest() : game(1, AddPieces) {
        game.RunFor(0.5f);
        // The baseline has to be taken before the first Init, while no level has routines of its
        // own.
        idleRoutines = game.scene.routines().ActiveCount();
        seed = SeedOpeningWithTheOpponent();
    }

    std::uint64_t SeedOpeningWithTheOpponent() {
        for (std::uint64_t s = 1;; ++s) {
            // Seeding anew before each Init makes the choice of the opening side repeatable: the
            // test uses the same order of Seed, SetInt and Init to get the same opener.
            game.scene.random().Seed(s);
            PlayerPrefs::SetInt("CurrentLevel", 1);
            grid().Init();
            game.Tick();
            const bool opponent = grid().startChance == static_cast<int>(GameChance::AI);
            // Resets before looking at the result, so the successful try also leaves no level
            // running for the test's own Init.
            grid().Reset();
            game.Tick();
            if (opponent) return s;
        }
    }

    GridManager& grid() { return game.grid(); }
    std::size_t PiecesOutsideTheTray() {
        std::size_t count = 0;
        for (BlockSystem* piece : game.scene.FindComponents<BlockSystem>()) {
            if (!piece->transform().IsChildOf(grid().spawner->transform())) ++count;
        }
        return count;
    }

    MiniGame game;
    std::size_t idleRoutines = 0;
    std::uint64_t seed = 1;
};

TEST_P(EarlyResetTest, NothingOfTheTornDownStartRunsIntoTheNextLevel) {
    game.scene.random().Seed(seed);
    PlayerPrefs::SetInt("CurrentLevel", 1);
    grid().Init();
    game.RunFor(GetParam().at);
    // Leaving a level resets the HUD first, as the result screens do.
    UIManager::Instance()->Reset();
    grid().Reset();
    game.Tick();
    EXPECT_EQ(game.scene.routines().ActiveCount(), idleRoutines) << "every routine of the level has stopped";
    EXPECT_EQ(PiecesOutsideTheTray(), 0u) << "the opponent's hovering piece went with its level";

    PlayerPrefs::SetInt("CurrentLevel", 2);
    grid().Init();
    const double begun = game.scene.clock().PreciseTime();
    for (int frame = 0; frame < 1000 && !grid().levelStartFinished; ++frame) game.Tick();
    ASSERT_TRUE(grid().levelStartFinished);
    // A leftover of the old start would set the flag too early: torn down at 1.6 s of 2.1, it
    // would finish about 0.5 s into the new level.
    EXPECT_GE(game.scene.clock().PreciseTime() - begun, 2.1 - 1e-3) << "finished by its own start";

    EXPECT_EQ(grid().currentLevel, game.content.levels[2].get());
    EXPECT_EQ(game.scene.FindComponents<LevelObject>().size(), 1u);
    // 3 x 3 cells, the hole counted as well.
    EXPECT_EQ(grid().gridcellList.size(), 9u);
    ASSERT_NE(grid().currentForm, nullptr);
    EXPECT_EQ(grid().blockList.size(), grid().currentForm->dataList.size()) << "one formation laid out";
    EXPECT_EQ(grid().blockParent->transform().ChildCount(), grid().currentForm->dataList.size());
    std::size_t offered = 0;
    for (const auto& holder : grid().spawner->spawnHolders) offered += holder ? 1 : 0;
    EXPECT_EQ(offered, grid().spawner->spawnHolders.size());
    // With three slots, all filled, this is 3 + 3 + 1 = 7; a piece of the old level still in the
    // tray would make it 8.
    EXPECT_EQ(grid().spawner->transform().ChildCount(), offered + grid().spawner->spawnTransforms.size() + 1)
        << "the slots, the tutorial slot and one piece per slot";
    EXPECT_LE(PiecesOutsideTheTray(), 1u) << "at most the new level's own opponent piece";
    // Which side opens level 3 is left to chance, so the opponent's piece is required only when
    // the turn is the opponent's.
    if (grid().startChance == static_cast<int>(GameChance::AI)) {
        EXPECT_TRUE(AI::Instance()->spawnedBlockedSystem);
    }
}

// The start lasts 2.1 s, so eight moments fall inside it and two after it. 0 s runs no frame at
// all, and 0.005 s is rounded up to one.
INSTANTIATE_TEST_SUITE_P(
    Moments, EarlyResetTest,
    ::testing::Values(ResetCase{"before_its_first_frame", 0.0f}, ResetCase{"on_its_first_frame", 0.005f},
                      ResetCase{"while_the_board_settles", 0.05f},
                      ResetCase{"with_the_formation_laid_out", 0.2f},
                      ResetCase{"before_the_power_up_check", 0.8f}, ResetCase{"as_the_tray_slides_in", 1.1f},
                      ResetCase{"while_the_opponent_hovers", 1.6f}, ResetCase{"just_before_the_end", 2.05f},
                      ResetCase{"just_after_the_end", 2.2f}, ResetCase{"during_the_opening_turn", 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
