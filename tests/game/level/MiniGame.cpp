/*
 * Fills the content with one unit type, one draw table, one board and three levels, lets the
 * caller extend it, and builds the scene from the result. The order counts: the levels take the
 * first draw table, which the roster step adds, and both the extension and the stored level must
 * be in place before the build. From then on time passes only in whole fixed frames.
 */
#include "tests/game/level/MiniGame.h"

#include <cmath>
#include <memory>

#include "game/authoring/GameScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/units/CharacterData.h"
#include "testsupport/Frames.h"

namespace {

void AddRoster(GameContent& content) {
    auto brawler = std::make_unique<CharacterData>();
    brawler->id = 0;
    brawler->c_name = "brawler";
    brawler->kind = UnitKind::Soldier;
    brawler->defaultHealth = 100;
    brawler->defaultdamage = 10;
    brawler->upgradeData = {{0, 100, 10, {}}, {300, 120, 12, {}}};
    brawler->Character = &content.TemplateNamed("unit:brawler");

    auto table = std::make_unique<CharacterProbabilityContainer>();
    table->name = "mini";
    // The raw pointers taken here stay valid after the moves below, which hand over ownership but
    // leave the objects where they are.
    table->allCharacters = {brawler.get()};
    table->container = {{0, {brawler->Character}, {100}, {0}}};

    content.roster.push_back(std::move(brawler));
    content.drawTables.push_back(std::move(table));
}

void AddBoard(GameContent& content) {
    BoardDef board;
    board.name = "mini";
    board.columns = 3;
    board.rows = 3;
    board.holes = {MiniGame::kHole};
    content.boards.push_back(board);

    LevelTemplateDef level;
    level.name = "mini";
    level.board = "mini";
    level.spawnPoint = {0.0f, 2.0f, 7.0f};
    level.finalPoint = {0.0f, 0.0f, 12.0f};
    level.redFlag = {-1.0f, 0.0f, 12.0f};
    level.blueFlag = {1.0f, 0.0f, 12.0f};
    level.ground = {{-4.0f, -4.0f}, {4.0f, -4.0f}, {4.0f, 14.0f}, {-4.0f, 14.0f}};
    content.levelTemplates.push_back(level);
}

void AddLevels(GameContent& content) {
    for (int i = 0; i < 3; ++i) {
        auto level = std::make_unique<LevelSO>();
        level->name = "level" + std::to_string(i + 1);
        level->levelObject = &content.TemplateNamed("level:mini");
        level->moves = 3 + i;
        level->reward = 300;
        level->cameraSize = 8.0f + static_cast<float>(i);
        level->hardness = i == 2 ? LevelSO::Hardness::Hard : LevelSO::Hardness::Easy;
        level->probabilityContainer = content.drawTables.front().get();
        content.levels.push_back(std::move(level));
    }
    // Each entry is {side, cell}, with cell = column * 3 + row: 8 is column 2, row 2. None of them
    // uses the hole at 4.
    content.formations.forms = {{{{0, 0}, {1, 8}}}, {{{0, 2}, {1, 6}}}, {{{0, 1}, {1, 7}}}};
}

}  // namespace

MiniGame::MiniGame(std::optional<int> storedLevel, const std::function<void(GameContent&)>& extend) {
    AddRoster(content);
    AddBoard(content);
    AddLevels(content);
    if (extend) extend(content);
    if (storedLevel) PlayerPrefs::SetInt("CurrentLevel", *storedLevel);
    GameScene::Build(scene, content);
}

void MiniGame::Tick(int frames) {
    testsupport::TickFrames(scene, frames);
}

void MiniGame::RunFor(float seconds) {
    // Rounds up to whole frames. The small deduction keeps a quotient such as 60.00001 at 60
    // frames instead of 61; 0 seconds gives 0 frames.
    Tick(static_cast<int>(std::ceil(seconds / Step() - 1e-3f)));
}

void MiniGame::StartLevel(int storedLevel) {
    PlayerPrefs::SetInt("CurrentLevel", storedLevel);
    grid().Init();
    // Gives up quietly after 1000 frames, so a caller that depends on the start having ended must
    // check levelStartFinished.
    for (int frame = 0; frame < 1000 && !grid().levelStartFinished; ++frame) Tick();
}
