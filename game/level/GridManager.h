#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/analytics/GameData.h"
#include "game/core/GenericSingletonClass.h"
#include "game/level/ArmyRecord.h"
#include "game/level/Formations.h"
#include "game/level/LevelSO.h"

class Block;
class BlockSpawner;
class Character;
class CharacterData;
class Gridcell;
class LevelObject;
class Tile;

// Owns the level being played: its definition, the board, whose turn it is, the move counter, the
// final battle's units and the result counters.
class GridManager : public GenericSingletonClass<GridManager> {
public:
    using CellList = std::vector<engine::Ref<Gridcell>>;

    // Levels and formations.
    std::vector<const LevelSO*> levelList;  // in play order
    Formations* formations = nullptr;
    const LevelSO* currentLevel = nullptr;
    const Formations::Form* currentForm = nullptr;
    int hardness = 0;
    glm::ivec2 lvls{0, 0};  // the index range LoopLevels repeats
    int levelTested = 1;    // the level number GoToLevel jumps to

    // Wallet maintenance.
    int coinsAdd = 0;
    int trophyCount = 0;

    // The board.
    engine::Ref<engine::SceneObject> gridParent;
    CellList gridcellList;  // in child order: the index is the formations' cellIndex
    std::vector<CellList> gridRows;
    std::vector<engine::Ref<Block>> blockList;  // in order of arrival
    engine::Ref<engine::SceneObject> blockParent;
    std::vector<engine::Ref<Tile>> allTiles;
    glm::vec2 gridSize{0.0f};
    glm::vec2 spacing{0.0f};

    // Level start and turns.
    int CurrentLevel = 1;  // 1-based number of the level being played
    int currentLevelMoves = 0;
    GameChance currentChance = GameChance::Player;
    int startChance = 0;
    engine::Ref<BlockSpawner> spawner;
    engine::Ref<::LevelObject> LevelObject;  // the clone of the current level's template
    glm::vec3 startCameraPostition{0.0f};
    std::unique_ptr<GameData> gameData;
    int missionAttempt = 1;
    bool canTap = true;
    int activeRoutine = 0;
    bool onUsingPowerState = false;
    // Drops the player still makes in this turn before it passes, bought with a power.
    int extraPlayerMoves = 0;
    // Set by the last step of the level start routine; cleared when a level is started.
    bool levelStartFinished = false;
    // Why the last level start gave up, naming the level (it is logged as well); empty unless it did.
    // A failed start never finishes, so whoever waits for levelStartFinished reads this too.
    std::string levelStartFailure;

    // Final battle and results.
    std::vector<engine::Ref<Character>> FinalCharacterList;
    int finalFightDefeatReward = 0;
    std::vector<CharacterData*> OrderedCharacterDataList;  // the merge chain
    bool isGameOver = false;
    engine::Ref<engine::ParticleEffect> LevelCompleteParticle;
    int loseCount = 0;         // failed levels in a row
    int winUpgradeCount = 0;   // won levels since the last unit upgrade
    int currentLevelTime = 0;  // the time of the last bought continue; never reset
    int winnerCount = 0;       // winners still marching to the final point
    // C wins and F fails the running level; offered only when the program runs with --debug.
    bool debugKeys = false;

    void AddCoin();
    void AddTrophy();
    void LoopLevels();
    void GoToLevel();
    // The stored level index clamped to the list: past the end plays the last level.
    int LevelIndex() const;

    void InitiateGrid();
    void GetRows();
    CellList GetColumn(const Gridcell& cell) const;
    // Empty when the cell is not on the board.
    CellList GetRow(const Gridcell& cell) const;
    void Link(Gridcell& g, Block& t, std::vector<glm::vec3> position, float delay);
    void Link(Gridcell& g, Block& t, glm::vec3 position, float delay);
    void DeLink(Gridcell& g, Block& t);
    void GenerateGrid();

    void Init();
    // The level start routine is still playing.
    bool LevelStarting() const;
    bool LevelStartFailed() const { return !levelStartFailure.empty(); }
    void ChangeChance();
    int CurrentLevelMoves() const { return currentLevelMoves; }
    void SetCurrentLevelMoves(int value);

    // Starts the final battle routine.
    void StartMainFight();
    // No unit in a block on the board is still in a fight.
    bool IsAllCharacterReady() const;
    // Moves every unit from the board into FinalCharacterList and hides the board.
    void ClearBoard();
    // Three pairing passes: same type one to one, any type one to one, then every unpaired unit at the
    // first enemy, engaged or not. A unit left without a target may still move.
    void ActivateAllCharacters();
    void GetDefeatedReward(int reward, int playeriD);
    // A marching winner reached the final point; the last one raises the flag and decides the level.
    void CastleReachCallback();

    // Pairing helpers of the block fights and the final battle. With withoutfight false the searches
    // skip units already in a fight.
    static Character* FindSameCharacterInEnemy(const Character& ch,
                                               const std::vector<engine::Ref<Character>>& characters,
                                               bool withoutfight);
    static Character* FindAnyCharacterInEnemy(const Character& ch,
                                              const std::vector<engine::Ref<Character>>& characters,
                                              bool withoutfight);
    // A new target for a unit of the final battle that lost its own: any enemy, engaged or not.
    Character* FindTarget(const Character& c) const;
    // At least two units, and both sides among them.
    static bool canFight(const std::vector<engine::Ref<Character>>& characters);
    // The type that follows data in the merge chain; none for the last or an absent one.
    CharacterData* GetNextCharacter(const CharacterData& data) const;

    // A unit of the player is left in the final battle.
    bool CheckLevelComplete() const;
    void CheckGameOver();
    // The first of the two in a level records the result; later calls do nothing until a Reset or
    // a continue.
    void LevelComplete();
    void Levelfail();
    // A bought continue: the player's army as it entered the final battle comes back at full health
    // where it stood, against the opponent's survivors as they are, and the battle is fought again
    // from the pairing. `cost` coins are charged only when that revive happens.
    void ContinueGame(int time, int cost);
    // Some of the player's units entered the final battle, so a continue has an army to bring back.
    bool HasArmyToRevive() const { return !playerArmy.Empty(); }
    // The level has its result and the result routine has handed over to the result screen.
    bool ResultScreenOpened() const;

    void Reset();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine LevelStartRoutine();
    void FailLevelStart(const std::string& reason);
    engine::Routine PowerUnlockCheck();
    void BuildNavigation(const ::LevelObject& level);
    void LayOutFormation();
    void ApplyCheckerboard();
    void ShowMovesCounter(int movesLeft);
    void PlayTurnEffect(bool enemy);
    void StopTurnEffects();
    void OnMovesSpent();

    engine::Routine FinalBattleRoutine();
    // From the pairing to the decision; a continue resumes the battle here.
    engine::Routine FightRoutine();
    using EnemyFinder = Character* (*)(const Character&, const std::vector<engine::Ref<Character>>&, bool);
    void PairingPass(EnemyFinder find, bool withoutfight);
    void TweenCameraSize(float size, float duration);
    void MoveCameraToCastle();
    void MarchToCastle();
    void RaiseFlags();
    void ReviveArmy(int cost);
    engine::Routine LevelCompleteRoutine(float delay, int coins);
    engine::Routine LevelFailRoutine(float delay, int reward);
    void OnCharacterUpgraded();
    void TestDebugKeys();

    engine::RoutineHandle levelStartRoutine;
    engine::RoutineHandle resultRoutine;
    engine::RoutineHandle battleRoutine;
    ArmyRecord playerArmy;
    bool levelFailed = false;  // the recorded result is a failure: what a continue can buy back
    engine::EventToken upgradeHandler;
};
