#include <benchmark/benchmark.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/content/GameContent.h"
#include "game/level/GridManager.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

constexpr int kBoardCells = 36;
// The level start waits 0.1 s between building the board and laying out the formation.
constexpr int kFramesBetweenBoardAndFormation = 11;

// The index of the first level played on a board of `cells` cells, or -1.
int LevelOnBoardOf(const GameContent& content, int cells) {
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        const std::string name = content.levels[i]->levelObject->Name().substr(std::string("level:").size());
        const LevelTemplateDef* level = content.FindLevelTemplate(name);
        const BoardDef* board = level ? content.FindBoard(level->board) : nullptr;
        if (board && board->CellCount() == cells) return static_cast<int>(i);
    }
    return -1;
}

// The two frames of a level start that do its work: cloning the level template and building the board
// (cells, neighbour rays, lines, checkerboard), then dealing and laying out the formation with its
// blocks and first units. The frames in between only wait and are not timed.
void BM_LevelStart36Cells(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    testsupport::RealGame game;
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    const int level = LevelOnBoardOf(game.Content(), kBoardCells);
    if (level < 0) {
        state.SkipWithError("no level of the content is played on a 36 cell board");
        return;
    }
    engine::Scene& scene = game.Scene();
    game.StartReturning(level);
    GridManager& grid = *GridManager::Instance();

    for (auto _ : state) {
        grid.Init();
        testsupport::TickFrames(scene, 1);
        state.PauseTiming();
        testsupport::TickFrames(scene, kFramesBetweenBoardAndFormation);
        state.ResumeTiming();
        testsupport::TickFrames(scene, 1);

        state.PauseTiming();
        if (grid.gridcellList.size() != kBoardCells || grid.blockList.empty()) {
            state.SkipWithError("the level did not start as expected");
            break;
        }
        while (!grid.levelStartFinished) testsupport::TickFrames(scene, 1);
        grid.Reset();
        testsupport::TickFrames(scene, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelStart36Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
