/*
 * Runs a level from its start to its result. Init launches a routine that builds the board, deals
 * a formation and gives out the first turn. ChangeChance then passes the turn and counts the moves
 * down; at 0 the final battle follows, directly or through the tutorial. The battle takes the
 * units off the board and fights until one side is gone, and LevelComplete or Levelfail stores the
 * payout before a delayed routine raises the result event. Reset stops the routines and empties
 * the lists for the next level.
 */
#include "game/level/GridManager.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI.h"
#include "game/analytics/EventManagerPellam.h"
#include "game/analytics/SDKEvents.h"
#include "game/analytics/varnSDK.h"
#include "game/audio/VibManagerScript.h"
#include "game/core/Coins.h"
#include "game/core/PendingPayout.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"
#include "game/core/Trophy.h"
#include "game/level/Gridcell.h"
#include "game/level/LevelObject.h"
#include "game/level/LevelStartEvents.h"
#include "game/level/ResultEvents.h"
#include "game/level/Tile.h"
#include "game/level/TurnEvents.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/PowerUI.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"
#include "game/units/IdleState.h"

namespace {

// The camera size between levels, and the fallback when no level is set.
constexpr float kResetCameraSize = 10.0f;
constexpr int kLinkPathResolution = 10;
// Used for the stored gain and for the number the result event carries, so that the two agree.
constexpr int kWinTrophies = 20;
// How far short of the castle the march view looks.
constexpr float kMarchViewLead = 3.0f;

// At most SavedProgress::kMaxLevelIndex, so the level number (+ 1) cannot wrap.
int StoredLevel() {
    return SavedProgress::LevelIndex();
}

void ChangeRank(int by) {
    SavedProgress::ChangeRank(by);
}

void Vibrate(VibManagerScript::VibraionStyles style) {
    if (auto* vib = VibManagerScript::Instance()) vib->Vibrate(style, 0.0f);
}

}  // namespace

void GridManager::OnEnable() {
    // The handle is kept so that OnDisable can remove this listener again.
    upgradeHandler = CharacterData::OnDataUpdated.Subscribe(*this, [this] { OnCharacterUpgraded(); });
}

void GridManager::Start() {
    // The stored index counts from 0 and the level number from 1: index 4 is level 5.
    CurrentLevel = StoredLevel() + 1;
    EventManagerPellam::Instance()->GameStarted();
}

void GridManager::Update() {
    if (debugKeys) TestDebugKeys();
}

void GridManager::OnDisable() {
    CharacterData::OnDataUpdated.Unsubscribe(upgradeHandler);
}

// ---- wallet and level maintenance ----

// Through the wallet, so that the balance stays in range and its listeners hear of the change.
void GridManager::AddCoin() {
    Coins::SetCoins(coinsAdd);
}

void GridManager::AddTrophy() {
    // SetTrophy adds its argument, so the wanted total becomes a difference: 50 wanted with 30
    // stored adds 20.
    Trophy::SetTrophy(Saturating::Sub(trophyCount, Trophy::GetTrophy()));
}

void GridManager::LoopLevels() {
    if (lvls.x < 0 || lvls.y > static_cast<int>(levelList.size())) {
        engine::Log::Error("cannot loop levels [{}, {}): the list has {} levels", lvls.x, lvls.y,
                           levelList.size());
        return;
    }
    // Appends the levels of [x, y) once more: [2, 5) adds entries 2, 3 and 4. An empty or reversed
    // range adds nothing.
    for (int i = 0; i < lvls.y - lvls.x; ++i)
        levelList.push_back(levelList[static_cast<std::size_t>(lvls.x + i)]);
}

void GridManager::GoToLevel() {
    // `levelTested` counts from 1: 5 stores index 4, and 0 gives -1, which SetLevelIndex raises to
    // 0.
    SavedProgress::SetLevelIndex(Saturating::Sub(levelTested, 1));
}

// Past the end of the list the last level repeats: index 30 with 20 levels gives 19. An empty list
// gives 0, which indexes nothing, so Init turns that case away before the start routine uses it.
int GridManager::LevelIndex() const {
    const int last = static_cast<int>(levelList.size()) - 1;
    return std::clamp(StoredLevel(), 0, std::max(last, 0));
}

// ---- the board ----

void GridManager::InitiateGrid() {
    // Cells are collected in child order, and a formation's cellIndex counts in this list, so
    // reordering the children moves the pre-placed blocks.
    if (auto* parent = gridParent.Get()) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            if (auto* cell = parent->Child(i).GetComponent<Gridcell>()) gridcellList.emplace_back(cell);
        }
    }
    for (auto& cell : gridcellList) cell->Init();
    // ApplyCheckerboard walks gridRows, so the rows have to be built first.
    GetRows();
    ApplyCheckerboard();
}

void GridManager::ApplyCheckerboard() {
    int a = 1;
    for (auto& line : gridRows) {
        a = (a + 1) % 2;
        int b = a;
        for (auto& cell : line) cell->ApplyMaterial(b++ % 2);
    }
}

// Sorts the cells by x, then z, and cuts the result wherever x grows. The comparison is exact, so
// cells of one line must have the very same x: cells at (0, 0), (0, 1) and (1, 0) give one line of
// two and one of one.
void GridManager::GetRows() {
    CellList sorted = gridcellList;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& l, const auto& r) {
        const glm::vec3 a = l->transform().Position();
        const glm::vec3 b = r->transform().Position();
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    });
    // Far below the board's positions, so that the first cell counts as a new x; `line` is still
    // empty then and nothing is pushed.
    float p = -500.0f;
    CellList line;
    for (auto& cell : sorted) {
        const float x = cell->transform().Position().x;
        if (x > p) {
            if (!line.empty()) gridRows.push_back(std::move(line));
            // A moved-from vector has no promised content, so it is emptied before it is filled
            // again.
            line.clear();
            p = x;
        }
        line.push_back(cell);
    }
    // The last line has no larger x after it to close it.
    if (!line.empty()) gridRows.push_back(std::move(line));
}

// One entry of gridRows holds the cells of one x, which is a column here despite the container's
// name. The cell itself is included when visible; a cell not on the board gives an empty list.
GridManager::CellList GridManager::GetColumn(const Gridcell& cell) const {
    for (const auto& line : gridRows) {
        if (std::find(line.begin(), line.end(), &cell) == line.end()) continue;
        CellList visible;
        for (const auto& c : line) {
            if (c->isVisible) visible.push_back(c);
        }
        return visible;
    }
    return {};
}

// Finds the cell's place k in its line and takes the k-th cell of each line. Hidden cells count
// towards k and are dropped only afterwards, so the lines must start at the same z and have no
// gaps; a line that is too short adds nothing.
GridManager::CellList GridManager::GetRow(const Gridcell& cell) const {
    for (const auto& line : gridRows) {
        const auto at = std::find(line.begin(), line.end(), &cell);
        if (at == line.end()) continue;
        const auto k = static_cast<std::size_t>(at - line.begin());
        CellList row;
        for (const auto& other : gridRows) {
            if (k < other.size() && other[k]->isVisible) row.push_back(other[k]);
        }
        return row;
    }
    return {};
}

// Ties cell and block in both directions before the tween starts, so the cell counts as taken
// while the block is still moving. Former partners are not released here: that is DeLink's part.
void GridManager::Link(Gridcell& g, Block& t, std::vector<glm::vec3> position, float delay) {
    g.block = engine::Ref<Block>(t);
    t.gridcell = engine::Ref<Gridcell>(g);
    engine::Tweens::Path(t.transform(), std::move(position), delay, engine::PathType::Linear,
                         kLinkPathResolution);
}

void GridManager::Link(Gridcell& g, Block& t, glm::vec3 position, float delay) {
    g.block = engine::Ref<Block>(t);
    t.gridcell = engine::Ref<Gridcell>(g);
    engine::Tweens::MoveTo(t.transform(), position, delay);
}

// Both ends are cleared together; clearing one would leave the other pointing at a partner it no
// longer has.
void GridManager::DeLink(Gridcell& g, Block& t) {
    g.block.Reset();
    t.gridcell.Reset();
}

// Child i * gridSize.y + j goes to column i, place j: with gridSize (3, 4), child 6 lands at i =
// 1, j = 2. Placement stops when the children run out.
void GridManager::GenerateGrid() {
    auto* parent = gridParent.Get();
    if (!parent) return;
    std::size_t placed = 0;
    for (int i = 0; i < gridSize.x; ++i) {
        std::size_t inColumn = 0;
        for (int j = 0; j < gridSize.y; ++j, ++inColumn) {
            const std::size_t index = placed + static_cast<std::size_t>(j);
            if (index >= parent->ChildCount()) return;
            parent->Child(index).transform().SetPosition(
                {static_cast<float>(i) * spacing.x, 0.0f, static_cast<float>(j) * spacing.y});
        }
        placed += inColumn;
    }
}

// ---- level start and turns ----

void GridManager::Init() {
    levelStartFinished = false;
    levelStartFailure.clear();
    extraPlayerMoves = 0;
    if (levelList.empty()) {
        // FailLevelStart names the level when one is set, so the previous one must not linger
        // here.
        currentLevel = nullptr;
        CurrentLevel = StoredLevel() + 1;
        FailLevelStart("the level list is empty");
        return;
    }
    // Taken before the march moves the camera; Reset puts it back.
    if (auto* camera = engine::Camera::Main(scene())) startCameraPostition = camera->transform().Position();
    CurrentLevel = StoredLevel() + 1;
    SDKEvents::Instance()->SendEventStart(CurrentLevel);
    Tile::firstTouchMove = false;
    LevelStartEvents::Starting.Raise();
    levelStartRoutine = StartRoutine(LevelStartRoutine());
}

bool GridManager::LevelStarting() const {
    return scene().routines().IsRunning(levelStartRoutine);
}

void GridManager::SetCurrentLevelMoves(int value) {
    currentLevelMoves = value;
    TurnEvents::MovesChanged.Raise(value);
}

void GridManager::ShowMovesCounter(int movesLeft) {
    TurnEvents::MovesCounterChanged.Raise(movesLeft);
}

engine::Routine GridManager::LevelStartRoutine() {
    co_await engine::NextFrame();
    currentLevel = levelList[static_cast<std::size_t>(LevelIndex())];
    TurnEvents::LevelStarted.Raise(CurrentLevel, currentLevel->hardness);
    SetCurrentLevelMoves(currentLevel->moves);
    ShowMovesCounter(currentLevelMoves);

    // The player opens the level at stored index 0; from then on a draw of 0 or 1 decides, and 1
    // lets the opponent begin.
    currentChance = GameChance::Player;
    if (StoredLevel() != 0)
        currentChance = scene().random().Range(0, 2) == 1 ? GameChance::AI : GameChance::Player;
    // ChangeChance needs to know who began, since a move is used up only when the turn comes back
    // to that side.
    startChance = static_cast<int>(currentChance);
    TurnEvents::TurnStarted.Raise(currentChance);
    BlockSystem::singleMove = true;

    hardness = static_cast<int>(currentLevel->hardness);
    if (auto* camera = engine::Camera::Main(scene())) camera->orthographicSize = currentLevel->cameraSize;

    if (!currentLevel->levelObject) {
        FailLevelStart("it has no level template");
        co_return;
    }
    engine::SceneObject& clone = scene().Instantiate(*currentLevel->levelObject);
    LevelObject = engine::Ref<::LevelObject>(clone.GetComponent<::LevelObject>());
    auto* level = LevelObject.Get();
    if (!level) {
        // Reset removes only the clone LevelObject names, so this one goes now.
        scene().Destroy(clone);
        FailLevelStart("its template '" + currentLevel->levelObject->Name() + "' builds no LevelObject");
        co_return;
    }
    gridParent = level->gridParent;
    if (auto* effect = level->playerHighlight.Get()) effect->Play();
    // Needs the gridParent of the level just built, and fills the cell list that LayOutFormation
    // indexes.
    InitiateGrid();
    blockParent = level->BlockParent;

    co_await engine::Wait(0.1f);
    // Not awaited: an unlock panel stays open until it is dealt with, and the rest of the start
    // must not wait for it.
    StartRoutine(PowerUnlockCheck());
    // Comes before the deal because Formations reads isTutorial when it fills its pool.
    TutorialManager::Instance()->Init();
    currentForm = formations->GetForm(scene().random());
    gameData = std::make_unique<GameData>();
    gameData->mission_data = GameData::MissionData(false, StoredLevel() + 1, missionAttempt);
    gameData->moves_data = GameData::MovesData(currentLevel->moves);
    gameData->economic_data = GameData::EconomyData(Coins::GetCoin());
    gameData->gameplay_data = GameData::GameplayData(0);
    if (auto* tray = spawner.Get()) tray->Init(currentLevel->playerSpawnableBlocks);
    AI::Instance()->Init(currentLevel->AiSpawnableBlocks);
    LayOutFormation();
    // The opponent may open only once it has its pieces and the formation is on the board.
    if (currentChance == GameChance::AI) AI::Instance()->Play();

    // The level object is fetched again after this wait, since it may be gone by then.
    co_await engine::Wait(2.0f);
    // The battle's mesh is built here, in a quiet frame, long before the moves are spent.
    if (auto* started = LevelObject.Get()) BuildNavigation(*started);
    TutorialManager::Instance()->InvokeHand();
    varnSDK::Instance()->missionStarted(TutorialManager::Instance()->isTutorial, "Level", StoredLevel(),
                                        "Level");
    // Set last: the failed starts above leave by co_return and never reach it.
    levelStartFinished = true;
}

void GridManager::FailLevelStart(const std::string& reason) {
    levelStartFailure = currentLevel ? fmt::format("level {} ('{}') could not start: {}", CurrentLevel,
                                                   currentLevel->name, reason)
                                     : fmt::format("level {} could not start: {}", CurrentLevel, reason);
    engine::Log::Error("{}", levelStartFailure);
}

// Ground corners are 2D points in the level's own space, with the second number as z. Each is
// carried to world space and flattened to x and z again, so a moved or turned level still gets its
// mesh in the right place.
void GridManager::BuildNavigation(const ::LevelObject& level) {
    std::vector<glm::vec2> outline;
    outline.reserve(level.ground.size());
    for (glm::vec2 corner : level.ground) {
        const glm::vec3 world = level.transform().TransformPoint({corner.x, 0.0f, corner.y});
        outline.emplace_back(world.x, world.z);
    }
    if (!scene().nav().Build({outline}, ::LevelObject::Navigation()))
        engine::Log::Error("level '{}': no navigation mesh could be built on its ground", currentLevel->name);
}

void GridManager::LayOutFormation() {
    // Without a formation the board just starts empty.
    if (!currentForm) return;
    for (const Formations::Data& data : currentForm->dataList) {
        // The signed value is tested below as well: -1 turns into a huge number here. A bad entry
        // is logged and skipped, and the others are still placed.
        const auto index = static_cast<std::size_t>(data.cellIndex);
        if (data.cellIndex < 0 || index >= gridcellList.size()) {
            engine::Log::Error("formation cell {} is not on the board ({} cells)", data.cellIndex,
                               gridcellList.size());
            continue;
        }
        if (auto* cell = gridcellList[index].Get()) cell->SpawnBlock(data.id);
    }
}

engine::Routine GridManager::PowerUnlockCheck() {
    co_await engine::Wait(0.75f);
    // Held as references because the waits below can outlast a PowerUI; one that is gone tests
    // false and is passed over.
    std::vector<engine::Ref<PowerUI>> powers;
    for (PowerUI* power : scene().FindComponents<PowerUI>(false)) powers.emplace_back(power);
    // Powers that unlock on the same level announce themselves one after another: panels open together
    // would cover each other's claim buttons and hold the board for good.
    for (const engine::Ref<PowerUI>& power : powers) {
        if (power) power->CheckUnlockPanel();
        while (power && power->UnlockPanelOpen()) co_await engine::NextFrame();
    }
}

// Passes the turn on, or lets the player keep it while extra moves are left. A move is spent when
// the turn returns to the side that began: with the player first and 3 moves, the count stays 3
// while the opponent plays and becomes 2 when the player is on again.
void GridManager::ChangeChance() {
    if (currentChance == GameChance::Player && extraPlayerMoves > 0) {
        // The turn stays: the player drops once more before the opponent moves, the moves unchanged.
        --extraPlayerMoves;
        BlockSystem::singleMove = true;
        TurnEvents::TurnStarted.Raise(GameChance::Player);
        return;
    }
    currentChance = currentChance == GameChance::Player ? GameChance::AI : GameChance::Player;
    TurnEvents::TurnStarted.Raise(currentChance);
    StopTurnEffects();
    const bool toOpponent = currentChance == GameChance::AI;
    if (startChance != static_cast<int>(GameChance::Player)) {
        if (toOpponent) {
            PlayTurnEffect(true);
            // Counted before the test below: when this was the last move, the opponent must not
            // play once more, as the battle starts instead.
            SetCurrentLevelMoves(currentLevelMoves - 1);
            if (currentLevelMoves != 0) AI::Instance()->Play();
        } else {
            PlayTurnEffect(false);
            BlockSystem::singleMove = true;
        }
        ShowMovesCounter(currentLevelMoves);
    } else if (toOpponent) {
        PlayTurnEffect(true);
        AI::Instance()->Play();
        // The coming decrement is shown in advance.
        ShowMovesCounter(currentLevelMoves - 1);
    } else {
        PlayTurnEffect(false);
        SetCurrentLevelMoves(currentLevelMoves - 1);
        BlockSystem::singleMove = true;
        ShowMovesCounter(currentLevelMoves);
    }
    // The count falls by one at a time, so a level that begins above 0 meets exactly 0.
    if (currentLevelMoves == 0) OnMovesSpent();
}

void GridManager::OnMovesSpent() {
    StopTurnEffects();
    TurnEvents::TurnHudShown.Raise(false);
    if (auto* tray = spawner.Get()) {
        if (auto* piece = tray->tutorialHolder.Get()) scene().Destroy(piece->object());
        tray->tutorialHolder.Reset();
    }
    TutorialManager* tutorial = TutorialManager::Instance();
    // The tutorial is only moved to its FinalBattle state, and StartMainFight is not called from
    // here.
    if (tutorial->isTutorial) {
        tutorial->Next(TutorialManager::TutorialState::FinalBattle);
        return;
    }
    StartMainFight();
}

void GridManager::PlayTurnEffect(bool enemy) {
    if (auto* level = LevelObject.Get()) {
        auto& effect = enemy ? level->enemyHighlight : level->playerHighlight;
        if (auto* e = effect.Get()) e->Play();
    }
}

void GridManager::StopTurnEffects() {
    if (auto* level = LevelObject.Get()) {
        if (auto* e = level->enemyHighlight.Get()) e->Stop();
        if (auto* e = level->playerHighlight.Get()) e->Stop();
    }
}

// ---- final battle ----

void GridManager::StartMainFight() {
    // A battle still running is stopped first, so that two routines never work on the same unit
    // list.
    StopRoutine(battleRoutine);
    battleRoutine = StartRoutine(FinalBattleRoutine());
}

engine::Routine GridManager::FinalBattleRoutine() {
    currentChance = GameChance::None;
    TurnEvents::FinalBattleStarted.Raise();
    co_await engine::Wait(2.0f);
    TutorialManager::Instance()->Hide();
    // The view closes in by 2 for the fight, from 10 to 8 for instance, and FightRoutine returns
    // it to the level's size afterwards.
    const float size = currentLevel ? currentLevel->cameraSize : kResetCameraSize;
    TweenCameraSize(size - 2.0f, 0.2f);
    // Block fights started by the last pieces finish first.
    while (!IsAllCharacterReady()) co_await engine::NextFrame();
    // ClearBoard fills FinalCharacterList, so the army can be remembered only after it, and must
    // be remembered before the fight thins the list.
    ClearBoard();
    playerArmy.Remember(FinalCharacterList);
    co_await engine::Run(FightRoutine());
}

// The fight without the steps that clear the board, so that ReviveArmy can run it again on a board
// already cleared.
engine::Routine GridManager::FightRoutine() {
    ActivateAllCharacters();
    while (canFight(FinalCharacterList)) {
        co_await engine::NextFrame();
        // A unit gone without dying (destroyed with its object) must not stand in for a side.
        std::erase_if(FinalCharacterList, [](const engine::Ref<Character>& unit) { return !unit; });
    }
    TweenCameraSize(currentLevel ? currentLevel->cameraSize : kResetCameraSize, 0.2f);
    // Plays for whoever is left, of either side; who won is asked after the wait.
    for (auto& entry : FinalCharacterList) {
        if (auto* unit = entry.Get()) {
            unit->ResetAnimator();
            if (auto* animator = unit->animator.Get()) animator->SetTrigger("Victory");
        }
    }
    co_await engine::Wait(2.0f);
    // Without a player unit there is no one to march, so the level fails here.
    if (!CheckLevelComplete()) {
        Levelfail();
        co_return;
    }
    MoveCameraToCastle();
    MarchToCastle();
    // An arrow loosed before the battle ended can still fell a marcher; one that falls counts as
    // arrived, so that the level is decided all the same.
    while (!isGameOver && winnerCount > 0) {
        co_await engine::NextFrame();
        const int onTheWay = static_cast<int>(std::count_if(
            FinalCharacterList.begin(), FinalCharacterList.end(),
            [](const engine::Ref<Character>& unit) { return unit && unit->object().ActiveSelf(); }));
        // winnerCount is the number of arrivals still awaited; fewer active units than that means
        // that a marcher was lost.
        if (onTheWay >= winnerCount) continue;
        // One more than the units left, because the callback takes one off: with 3 awaited and 1
        // left it becomes 2, then 1. With none left it becomes 1, and the callback decides the
        // level.
        winnerCount = onTheWay + 1;
        CastleReachCallback();
    }
}

// Ready means that no unit of a block is still engaged. Blocks and units that are gone hold
// nothing up, so an empty board is ready at once.
bool GridManager::IsAllCharacterReady() const {
    for (const auto& entry : blockList) {
        const Block* block = entry.Get();
        if (!block) continue;
        for (const auto& unit : block->characters) {
            if (unit && unit->fightEngaged) return false;
        }
    }
    return true;
}

void GridManager::ClearBoard() {
    // This order becomes the order of FinalCharacterList, and with it the order in which the
    // pairing offers enemies.
    for (auto it = blockList.rbegin(); it != blockList.rend(); ++it) {
        const Block* block = it->Get();
        if (!block) continue;
        for (const auto& entry : block->characters) {
            Character* unit = entry.Get();
            // One that lost its last duel is on its way out already.
            if (!unit || unit->died) continue;
            FinalCharacterList.emplace_back(*unit);
            // Taken out from under its block, since blockParent is switched off below and would
            // take the unit with it.
            unit->transform().SetParent(nullptr, true);
        }
    }
    if (auto* grid = gridParent.Get()) grid->SetActive(false);
    if (auto* tray = spawner.Get()) tray->object().SetActive(false);
    if (auto* blocks = blockParent.Get()) blocks->SetActive(false);
}

// Three passes, from the best match to the last resort: a free enemy of the same type, then any
// free enemy, then one already fighting. Where one opponent faces three units, the two left
// without a free enemy are sent against it in the third pass.
void GridManager::ActivateAllCharacters() {
    PairingPass(&FindSameCharacterInEnemy, false);
    PairingPass(&FindAnyCharacterInEnemy, false);
    PairingPass(&FindAnyCharacterInEnemy, true);
}

void GridManager::PairingPass(EnemyFinder find, bool withoutfight) {
    for (std::size_t i = 0; i < FinalCharacterList.size(); ++i) {
        Character* unit = FinalCharacterList[i].Get();
        // A unit already engaged keeps the opponent it has.
        if (!unit || unit->fightEngaged) continue;
        if (Character* enemy = find(*unit, FinalCharacterList, withoutfight)) {
            unit->Activate(*enemy);
            // The pairing is mutual, even in the last pass, where the enemy may already have
            // another opponent.
            enemy->Activate(*unit);
        } else {
            unit->NavmeshActivate();
        }
    }
}

void GridManager::TweenCameraSize(float size, float duration) {
    if (auto* camera = engine::Camera::Main(scene())) engine::Tweens::OrthoSizeTo(*camera, size, duration);
}

void GridManager::MoveCameraToCastle() {
    engine::Camera* camera = engine::Camera::Main(scene());
    const auto* level = LevelObject.Get();
    if (!camera || !level || !level->finalPoint) return;
    // The same view direction and height, slid along the ground until the castle sits in the upper
    // part of the view with the last stretch of the march below it.
    engine::Transform& view = camera->transform();
    const glm::vec3 forward = view.Forward();
    // The division below needs a view that points downwards; a camera looking level or up stays
    // where it is.
    if (forward.y > -1e-3f) return;
    const glm::vec3 focus = level->finalPoint->transform().Position() - glm::vec3(0.0f, 0.0f, kMarchViewLead);
    // The length of the view ray between the camera's height and the focus. With the camera 10
    // above it and forward.y at -0.5 this is 20, and stepping back 20 along the view from the
    // focus ends at the old height.
    const float reach = (view.Position().y - focus.y) / -forward.y;
    engine::Tweens::MoveTo(view, focus - forward * reach, 1.5f);
    engine::Tweens::OrthoSizeTo(*camera, 7.5f, 2.0f);
}

void GridManager::MarchToCastle() {
    const auto* level = LevelObject.Get();
    const glm::vec3 castle =
        level && level->finalPoint ? level->finalPoint->transform().Position() : glm::vec3(0.0f);
    // Counted before anyone sets off: a winner already at the castle arrives at once.
    winnerCount += static_cast<int>(std::count_if(FinalCharacterList.begin(), FinalCharacterList.end(),
                                                  [](const engine::Ref<Character>& unit) { return !!unit; }));
    // A copy, because an arrival inside the loop can run the callback and decide the level while
    // the units are still being sent off.
    const std::vector<engine::Ref<Character>> winners = FinalCharacterList;
    for (const auto& entry : winners) {
        if (auto* unit = entry.Get()) {
            unit->ResetAnimator();
            unit->TransitionToState(std::make_unique<IdleState>());
            unit->MoveToCastle(castle, [this] { CastleReachCallback(); });
        }
    }
}

void GridManager::CastleReachCallback() {
    // Tests the count before lowering it, so only the last arrival goes on: three marchers see 3,
    // 2 and 1. A call after that sees 0 or less and does nothing.
    if (winnerCount-- != 1) return;
    RaiseFlags();
    CheckGameOver();
}

void GridManager::RaiseFlags() {
    auto* level = LevelObject.Get();
    if (!level) return;
    if (auto* red = level->redFlag.Get()) engine::Tweens::ScaleTo(red->transform(), 0.0f, 0.4f);
    if (auto* blue = level->blueFlag.Get())
        engine::Tweens::ScaleTo(blue->transform(), 1.0f, 0.5f).SetEase(engine::Ease::InBounce);
}

void GridManager::GetDefeatedReward(int reward, int playeriD) {
    // Only fallen units of side 1, the opponent's, pay. The sum goes into the payout of a win and
    // of a failure alike.
    if (playeriD == 1) finalFightDefeatReward = Saturating::Add(finalFightDefeatReward, reward);
}

namespace {

// Returns the first fitting unit of another side in list order, or null. Setting `withoutfight`
// admits enemies that are already fighting; clear, it leaves only free ones. With `sameType` both
// units need their data, so one without it never matches by type.
Character* FindEnemy(const Character& ch, const std::vector<engine::Ref<Character>>& characters,
                     bool withoutfight, bool sameType) {
    for (const auto& entry : characters) {
        Character* c = entry.Get();
        if (!c || c == &ch || c->id == ch.id) continue;
        if (!withoutfight && c->fightEngaged) continue;
        if (sameType &&
            !(c->characterData && ch.characterData && c->characterData->id == ch.characterData->id))
            continue;
        return c;
    }
    return nullptr;
}

}  // namespace

Character* GridManager::FindSameCharacterInEnemy(const Character& ch,
                                                 const std::vector<engine::Ref<Character>>& characters,
                                                 bool withoutfight) {
    return FindEnemy(ch, characters, withoutfight, true);
}

Character* GridManager::FindAnyCharacterInEnemy(const Character& ch,
                                                const std::vector<engine::Ref<Character>>& characters,
                                                bool withoutfight) {
    return FindEnemy(ch, characters, withoutfight, false);
}

// Accepts enemies that are busy, so a unit finds a target as long as the list holds any enemy.
Character* GridManager::FindTarget(const Character& c) const {
    return FindAnyCharacterInEnemy(c, FinalCharacterList, true);
}

// Takes the side of the first unit and looks for the other one: 0 looks for 1, and 1 for 0. An
// empty first entry reads as no fight, which is why FightRoutine drops the empty entries before it
// asks again.
bool GridManager::canFight(const std::vector<engine::Ref<Character>>& characters) {
    if (characters.size() < 2 || !characters.front()) return false;
    const int other = (characters.front()->id + 1) % 2;
    return std::any_of(characters.begin(), characters.end(),
                       [other](const engine::Ref<Character>& c) { return c && c->id == other; });
}

// Returns the entry after the first one with this id; null for the last type and for one not in
// the list.
CharacterData* GridManager::GetNextCharacter(const CharacterData& data) const {
    for (std::size_t index = 1; index < OrderedCharacterDataList.size(); ++index) {
        const CharacterData* previous = OrderedCharacterDataList[index - 1];
        if (previous && previous->id == data.id) return OrderedCharacterDataList[index];
    }
    return nullptr;
}

// ---- level end ----

bool GridManager::CheckLevelComplete() const {
    return std::any_of(FinalCharacterList.begin(), FinalCharacterList.end(),
                       [](const engine::Ref<Character>& c) { return c && c->id == 0; });
}

void GridManager::CheckGameOver() {
    if (CheckLevelComplete()) {
        LevelComplete();
    } else {
        Levelfail();
    }
}

void GridManager::LevelComplete() {
    // The first verdict stands: a late arrival or a debug key must not pay a second time.
    if (isGameOver) return;
    // The result, and whatever its routine's first step records, reaches the save whole.
    const engine::PrefsBatch result = PlayerPrefs::Batch();
    isGameOver = true;
    levelFailed = false;
    loseCount = 0;
    if (auto* particle = LevelCompleteParticle.Get()) particle->Play();
    const int reward = currentLevel ? currentLevel->reward : 0;
    varnSDK::Instance()->missionCompleted(TutorialManager::Instance()->isTutorial, "Level", StoredLevel(),
                                          Saturating::Add(finalFightDefeatReward, reward), "Level");
    ++winUpgradeCount;
    // Both calls take changes: 20 trophies more, and a rank 5 places nearer the top.
    Trophy::SetTrophy(kWinTrophies);
    ChangeRank(-5);
    // The coins and the advance go into the save with the trophies and rank: a program ended before
    // the result screen credits them still has them to credit at its next start.
    const int coins = Saturating::Add(finalFightDefeatReward, reward);
    // The 1 is the level raise of a win; a failure adds 0.
    PendingPayout::Add({coins, 1});
    resultRoutine = StartRoutine(LevelCompleteRoutine(1.0f, coins));
}

engine::Routine GridManager::LevelCompleteRoutine(float delay, int coins) {
    SDKEvents::Instance()->SendEventComplete(CurrentLevel, currentLevelMoves);
    Vibrate(VibManagerScript::VibraionStyles::Success);
    co_await engine::Wait(0.5f);
    co_await engine::Wait(delay);
    // Set before the event, so that its listeners already find the amount.
    MapCanvas::WonCoins = coins;
    ResultEvents::LevelWon.Raise(coins, kWinTrophies);
}

void GridManager::Levelfail() {
    if (isGameOver) return;
    const engine::PrefsBatch result = PlayerPrefs::Batch();
    isGameOver = true;
    levelFailed = true;
    ++loseCount;
    varnSDK::Instance()->missionFailed(TutorialManager::Instance()->isTutorial, "Level", StoredLevel(),
                                       "Level", finalFightDefeatReward);
    const int reward = finalFightDefeatReward;
    PendingPayout::Add({reward, 0});
    // The result waits 2.5 seconds instead of 0.5 once currentLevelTime is above 0, which
    // ContinueGame sets from its `time`.
    resultRoutine = StartRoutine(LevelFailRoutine(currentLevelTime > 0 ? 2.5f : 0.5f, reward));
    // Added once per failure and never removed: every later upgrade costs 5 trophies per failure.
    CharacterData::OnDataUpdated.Subscribe(*this, [] { Trophy::SetTrophy(-5); });
    // A larger number is a worse rank: 9999 becomes 10002.
    ChangeRank(3);
}

engine::Routine GridManager::LevelFailRoutine(float delay, int reward) {
    SDKEvents::Instance()->SendEventFailed();
    Vibrate(VibManagerScript::VibraionStyles::Failure);
    co_await engine::Wait(delay);
    MapCanvas::WonCoins = reward;
    ResultEvents::LevelFailed.Raise(static_cast<int>(FinalCharacterList.size()), reward);
}

void GridManager::ContinueGame(int time, int cost) {
    if (cost < 0) {
        engine::Log::Error("ContinueGame: the price {} is negative; nothing is bought", cost);
        return;
    }
    if (!isGameOver || !levelFailed) {
        engine::Log::Warning("ContinueGame: the level has not failed; there is nothing to continue");
        return;
    }
    // Lifted before the army is checked, because LevelComplete and Levelfail return at once while
    // it is set and the new verdict below would be lost.
    isGameOver = false;
    levelFailed = false;
    currentLevelTime = time;
    for (auto& tile : allTiles) {
        if (auto* t = tile.Get()) t->engaged = false;
    }
    if (!HasArmyToRevive()) {
        // No battle was fought with the player's units, so there is no one to bring back: the price
        // stays in the wallet and the level is decided again as it stands.
        engine::Log::Warning(
            "ContinueGame: no unit of the player entered the final battle; nothing is revived");
        CheckGameOver();
        return;
    }
    ReviveArmy(cost);
}

void GridManager::ReviveArmy(int cost) {
    // Left running, the result routine could announce a failure for a level that goes on, and the
    // battle routine could work on the list rebuilt below.
    StopRoutine(resultRoutine);
    StopRoutine(battleRoutine);
    // Whatever is left of the player's side (a level failed by hand) makes way for the whole army.
    std::vector<engine::Ref<Character>> survivors;
    for (auto& entry : FinalCharacterList) {
        Character* unit = entry.Get();
        if (!unit) continue;
        if (unit->id == 0) {
            scene().Destroy(unit->object());
            continue;
        }
        // An opponent that survived lets go of its old target and counts as free, so the pairing
        // passes can match it with the revived army.
        unit->target.Reset();
        unit->fightEngaged = false;
        survivors.push_back(entry);
    }
    // Charged only here, after ContinueGame has turned away the cases in which nothing is revived.
    Coins::SetCoins(-cost);
    FinalCharacterList = playerArmy.Revive(scene());
    FinalCharacterList.insert(FinalCharacterList.end(), survivors.begin(), survivors.end());
    TweenCameraSize((currentLevel ? currentLevel->cameraSize : kResetCameraSize) - 2.0f, 0.2f);
    battleRoutine = StartRoutine(FightRoutine());
}

bool GridManager::ResultScreenOpened() const {
    // Raising the result event is the routine's last step, so one that was started and no longer
    // runs has raised it.
    return isGameOver && resultRoutine && !scene().routines().IsRunning(resultRoutine);
}

void GridManager::OnCharacterUpgraded() {
    winUpgradeCount = 0;
    Trophy::SetTrophy(5);
    ChangeRank(-1);
}

void GridManager::TestDebugKeys() {
    // Only a running level can be decided.
    if (!LevelObject) return;
    const engine::Input& keys = scene().input();
    if (keys.KeyWentDown(engine::Key::C)) LevelComplete();
    if (keys.KeyWentDown(engine::Key::F)) Levelfail();
}

// ---- teardown ----

void GridManager::Reset() {
    // Every routine here belongs to the level: one torn down early must not go on starting, fighting
    // or opening its result screen over the next one.
    StopAllRoutines();
    // The opponent's hovering piece must not drift over the next board.
    if (AI* ai = AI::Instance()) ai->EndTurn();
    playerArmy.Clear();
    scene().nav().Clear();
    // MarchToCastle adds to this count, so a leftover would make the next march wait for units
    // that do not exist.
    winnerCount = 0;
    blockList.clear();
    activeRoutine = 0;
    onUsingPowerState = false;
    extraPlayerMoves = 0;
    if (auto* particle = LevelCompleteParticle.Get()) particle->Stop();
    finalFightDefeatReward = 0;
    // ClearBoard took these units out of the level's hierarchy, so destroying the level object
    // does not reach them.
    for (auto& unit : FinalCharacterList) {
        if (auto* c = unit.Get()) scene().Destroy(c->object());
    }
    FinalCharacterList.clear();
    gridcellList.clear();
    allTiles.clear();
    for (auto& line : gridRows) line.clear();
    gridRows.clear();
    if (auto* tray = spawner.Get()) tray->Reset();
    if (auto* level = LevelObject.Get()) scene().Destroy(level->object());
    LevelObject.Reset();
    // Left set, these flags would make the next level's result return without effect.
    isGameOver = false;
    levelFailed = false;
    if (auto* camera = engine::Camera::Main(scene())) {
        camera->transform().SetPosition(startCameraPostition);
        camera->orthographicSize = kResetCameraSize;
    }
    // Raised last, so that listeners find the old level's lists and flags already cleared.
    ResultEvents::LevelTornDown.Raise();
}
