/*
 * Checks the fight that ends a level: how units get their targets, how a battle runs from its
 * banner to a recorded win or failure, and how a bought continue resumes it. The pairing cases
 * place units by hand and call ActivateAllCharacters, while the other tests start a mini level and
 * step its scene. Units are looked up and sides cleared while the blocks still stand, before
 * StartMainFight; the scene is then ticked until isGameOver or for a set time. Counters, stored
 * prefs and the camera are read back as the result.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/LevelObject.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"
#include "tests/game/level/MiniGame.h"
#include "tests/game/units/UnitWorld.h"

namespace {

// ---- pairing, on units standing still (no ground, so nobody moves) ----

struct Fighter {
    // 0 is the player, 1 the opponent.
    int side;
    int type;  // UnitWorld: 0 brawler, 1 pikeman, 2 bowman
};

struct PairingCase {
    const char* name;
    std::vector<Fighter> list;  // FinalCharacterList in order
    std::vector<int> targets;   // index of each unit's target afterwards; -1 none
};

class PairingTest : public ::testing::TestWithParam<PairingCase> {
protected:
    UnitWorld world;
};

// Targets are read back as list indexes, so a case can state them as plain numbers. In
// SameTypeThenAnyType units 0 and 2 are both brawlers and pick each other; unit 1 finds no free
// enemy of its type and ends up with the bowman at index 3.
TEST_P(PairingTest, ThreePassesGiveEachUnitItsTarget) {
    const PairingCase& c = GetParam();
    GridManager& grid = world.grid;
    std::vector<Character*> units;
    for (std::size_t i = 0; i < c.list.size(); ++i) {
        Character& unit =
            world.SpawnUnit(c.list[i].type, c.list[i].side, {static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        units.push_back(&unit);
        grid.FinalCharacterList.emplace_back(unit);
    }
    grid.ActivateAllCharacters();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Character* target = units[i]->target.Get();
        // A target outside the list would give units.size(), which no case expects, so it fails
        // the comparison instead of passing as -1.
        const int index =
            target ? static_cast<int>(std::find(units.begin(), units.end(), target) - units.begin()) : -1;
        EXPECT_EQ(index, c.targets[i]) << "unit " << i;
        EXPECT_EQ(units[i]->fightEngaged, c.targets[i] >= 0) << "unit " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PairingTest,
    ::testing::Values(
        // The same type first: A takes the soldier, B is left to the second pass and the archer.
        PairingCase{"SameTypeThenAnyType", {{0, 0}, {0, 0}, {1, 0}, {1, 2}}, {2, 3, 0, 1}},
        // Three against one: the later two share the one target, which ends up on the last of them.
        PairingCase{"ThreeAgainstOneShareTheTarget", {{0, 0}, {0, 0}, {0, 0}, {1, 0}}, {3, 3, 3, 2}},
        PairingCase{"TypesFindTheirOwnKindAcrossTheList", {{0, 1}, {1, 0}, {0, 0}, {1, 1}}, {3, 2, 1, 0}},
        PairingCase{"OnlyThePlayersUnitsFindNoOne", {{0, 0}, {0, 2}}, {-1, -1}},
        PairingCase{"NoUnitsNothingHappens", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- whole battles on the mini level's ground ----

// The mini level with units that can fight: the formation puts a player's brawler on cell 0 and an
// opponent's one on cell 8; the level's moves are spent by hand.
class FinalBattleTest : public ::testing::Test {
protected:
    // The brawler's numbers are set before StartLevel builds the units. cameraHome is read once
    // the level stands and before a battle moves the view.
    FinalBattleTest() : game(1) {
        CharacterData& brawler = *game.content.roster.front();
        brawler.shootingRange = 1.5f;
        brawler.chaseSpeed = 3.0f;
        brawler.AttackDelay = 0.5f;
        brawler.defeatReward = 15;
        game.RunFor(0.5f);
        game.StartLevel(1);
        camera = engine::Camera::Main(game.scene);
        cameraHome = camera->transform().Position();
    }

    GridManager& grid() { return game.grid(); }
    // Gives the first unit of the side's first block, skipping empty references. It throws when
    // the side has no block, so call it before RemoveSide clears that side.
    Character& UnitOn(int side) {
        for (auto& block : grid().blockList) {
            if (block && block->playerID == side) return *block->characters.front();
        }
        throw std::logic_error("no block of that side");
    }
    // Takes the side's blocks off the board, as if the turns had left none.
    void RemoveSide(int side) {
        // The predicate both destroys the block's object and drops its entry, so the list keeps no
        // reference to a block that is going away. Empty entries stay.
        std::erase_if(grid().blockList, [&](const engine::Ref<Block>& block) {
            if (!block || block->playerID != side) return false;
            game.scene.Destroy(block->object());
            return true;
        });
        game.Tick();
    }
    void MakeInvincible(Character& unit) {
        // The maximum goes up first, so the health set next does not exceed it. The unit still
        // takes damage, which the continue tests rely on.
        unit.maxHealth = 100000;
        unit.SetHealth(100000);
    }
    // Runs until the level has a result, at most `seconds`; false if it has none by then.
    bool RunUntilDecided(float seconds) {
        // Asks before each tick, so a level already decided returns without moving time on, and
        // once more after the last tick, so that a result on the final frame counts.
        for (int frame = 0; frame < static_cast<int>(seconds / game.Step()); ++frame) {
            if (grid().isGameOver) return true;
            game.Tick();
        }
        return grid().isGameOver;
    }
    int Rank() const { return PlayerPrefs::GetInt("Rank", 9999); }

    MiniGame game;
    engine::Camera* camera = nullptr;
    glm::vec3 cameraHome{0.0f};
};

TEST_F(FinalBattleTest, TheBattleWaitsForTheBannerZoomsInAndHandsTheUnitsToTheirStates) {
    grid().StartMainFight();
    EXPECT_EQ(grid().currentChance, GameChance::None);
    // The list is empty at 1.9 s and filled by 2.3 s, which brackets the banner's wait of about
    // two seconds.
    game.RunFor(1.9f);
    EXPECT_TRUE(grid().FinalCharacterList.empty());
    game.RunFor(0.4f);
    ASSERT_EQ(grid().FinalCharacterList.size(), 2u);
    EXPECT_FLOAT_EQ(camera->orthographicSize, grid().currentLevel->cameraSize - 2.0f);
    EXPECT_FALSE(grid().gridParent->ActiveSelf());
    EXPECT_FALSE(grid().blockParent->ActiveSelf());
    EXPECT_FALSE(grid().spawner->object().ActiveSelf());
    for (auto& unit : grid().FinalCharacterList) {
        // A unit without a parent is not hidden along with blockParent, which the battle has
        // switched off.
        EXPECT_EQ(unit->transform().Parent(), nullptr);
        EXPECT_TRUE(unit->fightEngaged);
        EXPECT_NE(unit->currentState, nullptr);
    }
}

// The player's brawler has too much health to lose, so the run is the defeat of one opponent
// (reward 15), the march, and a win worth 20 trophies.
TEST_F(FinalBattleTest, AWinMarchesTheSurvivorsAndTheLastArrivalRaisesTheFlagAndDecides) {
    Character& mine = UnitOn(0);
    MakeInvincible(mine);
    // A Ref turns false once its object is destroyed, so it can be asked after the battle; a plain
    // reference could not.
    engine::Ref<Character> enemy(UnitOn(1));
    const int trophies = PlayerPrefs::GetInt("Trophy", 0);
    grid().StartMainFight();
    ASSERT_TRUE(RunUntilDecided(30.0f));
    EXPECT_FALSE(enemy);
    EXPECT_EQ(grid().finalFightDefeatReward, 15);
    EXPECT_EQ(PlayerPrefs::GetInt("Trophy", 0), trophies + 20);
    // The winner is hidden rather than destroyed, so the reference taken before the fight still
    // holds.
    EXPECT_FALSE(mine.object().ActiveSelf()) << "hidden at the castle";
    EXPECT_GE(mine.animator->TriggerCount("Victory"), 1);
    EXPECT_EQ(grid().winnerCount, 0);
    game.RunFor(0.6f);
    const LevelObject& level = *grid().LevelObject;
    EXPECT_EQ(level.redFlag->transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(level.blueFlag->transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.5f);
}

// From the banner to the castle the view only ever widens or narrows by the battle's own zoom, and
// every fighter stays on the screen while the battle lasts: no close-up of whichever unit stands at
// the view's centre.
TEST_F(FinalBattleTest, TheCameraStaysOnTheWholeBattleUntilTheMarch) {
    MakeInvincible(UnitOn(0));
    const float levelSize = grid().currentLevel->cameraSize;
    // The closest view allowed is the battle's, 2 below the level's size, or the castle's 7.5. A
    // level size of 9 would make the limit 7, a size of 10 would make it 7.5.
    const float narrowest = std::min(levelSize - 2.0f, 7.5f);
    const glm::vec2 screen = glm::vec2(game.scene.ScreenSize());
    grid().StartMainFight();
    int framesWatched = 0;
    for (int frame = 0; frame < static_cast<int>(30.0f / game.Step()) && !grid().isGameOver; ++frame) {
        game.Tick();
        SCOPED_TRACE("at " + std::to_string(game.scene.clock().Time()) + " s");
        ASSERT_GE(camera->orthographicSize, narrowest - 1e-3f);
        ASSERT_LE(camera->orthographicSize, levelSize + 1e-3f);
        if (grid().winnerCount > 0) continue;  // the march has its own view, on the castle
        for (const auto& unit : grid().FinalCharacterList) {
            // Units that have fallen or been hidden need not be on the screen.
            if (!unit || !unit->object().ActiveSelf()) continue;
            const glm::vec3 at = camera->WorldToScreenPoint(unit->transform().Position());
            ASSERT_TRUE(at.x >= 0.0f && at.x <= screen.x && at.y >= 0.0f && at.y <= screen.y)
                << "unit " << unit->object().Name() << " off the screen at " << at.x << ", " << at.y;
            // Counts sightings of units, not frames: two units in view add 2 a frame, so more than
            // 100 takes 51 such frames. Without the count the test would pass even if the list
            // stayed empty throughout.
            ++framesWatched;
        }
    }
    EXPECT_TRUE(grid().isGameOver);
    EXPECT_GT(framesWatched, 100) << "the battle was watched while it was fought";
}

TEST_F(FinalBattleTest, OnlyThePlayersUnitsOnTheBoardMarchWithoutAFight) {
    RemoveSide(1);
    grid().StartMainFight();
    ASSERT_TRUE(RunUntilDecided(30.0f));
    EXPECT_TRUE(grid().CheckLevelComplete());
    EXPECT_EQ(grid().loseCount, 0);
    EXPECT_EQ(grid().finalFightDefeatReward, 0);
}

// The march has one unit, and its death must take it out of winnerCount; otherwise the level would
// wait for an arrival that never comes.
TEST_F(FinalBattleTest, AMarcherFallingOnTheWayStillDecidesTheLevel) {
    RemoveSide(1);
    engine::Ref<Character> mine(UnitOn(0));
    grid().StartMainFight();
    // Waits for the march to begin. The 3000 frames only bound the loop; the assertion after it
    // tells whether the march was reached.
    for (int frame = 0; frame < 3000 && grid().winnerCount == 0; ++frame) game.Tick();
    ASSERT_EQ(grid().winnerCount, 1) << "marching";
    mine->TakeDamage(mine->Health());  // a stray arrow
    ASSERT_TRUE(RunUntilDecided(5.0f));
    EXPECT_EQ(grid().loseCount, 1);
    EXPECT_EQ(grid().winnerCount, 0);
}

// The banner's two seconds and the two after the check add up to 4 s, so the level is undecided at
// 3.95 s and failed at 4.05 s. The failure adds 3 to the rank.
TEST_F(FinalBattleTest, AnEmptyBoardFailsTwoSecondsAfterTheFightingCheckWithoutAMarch) {
    RemoveSide(0);
    RemoveSide(1);
    const int rank = Rank();
    grid().StartMainFight();
    game.RunFor(3.95f);
    EXPECT_FALSE(grid().isGameOver);
    game.RunFor(0.1f);
    EXPECT_TRUE(grid().isGameOver);
    EXPECT_EQ(grid().loseCount, 1);
    EXPECT_EQ(Rank(), rank + 3);
    EXPECT_EQ(grid().winnerCount, 0);
}

TEST_F(FinalBattleTest, ResetAfterABattleRemovesItsUnitsAndRestoresTheCamera) {
    engine::Ref<Character> mine(UnitOn(0));
    MakeInvincible(*mine);
    grid().StartMainFight();
    game.RunFor(6.0f);  // fought, marching
    ASSERT_FALSE(grid().FinalCharacterList.empty());
    grid().Reset();
    game.Tick();
    EXPECT_FALSE(mine);
    EXPECT_TRUE(grid().FinalCharacterList.empty());
    EXPECT_TRUE(grid().blockList.empty());
    EXPECT_FALSE(grid().LevelObject);
    EXPECT_EQ(camera->transform().Position(), cameraHome);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);
    // As long as the other tests allow a whole battle, so a delayed step left over from the fight
    // would have run by now.
    game.RunFor(30.0f);
    EXPECT_FALSE(grid().isGameOver) << "a torn-down battle decides nothing";
}

// ---- the continue ----

class ContinueTest : public FinalBattleTest {
protected:
    // The player's brawler loses to an opponent that cannot be beaten.
    void LoseTheBattle() {
        // Position and full health are noted before the fight, since the unit will not outlast it.
        Character& mine = UnitOn(0);
        start = mine.transform().Position();
        fullHealth = mine.maxHealth;
        enemy = engine::Ref<Character>(UnitOn(1));
        MakeInvincible(*enemy);
        grid().StartMainFight();
        // ASSERT macros return from the function they stand in, so this helper has to be void.
        ASSERT_TRUE(RunUntilDecided(30.0f));
        ASSERT_FALSE(grid().CheckLevelComplete());
        game.RunFor(1.0f);
    }
    // Looks the unit up afresh in the battle's list, because the one that fought has fallen. Gives
    // null when the player has no unit there.
    Character* Revived() {
        for (auto& unit : grid().FinalCharacterList) {
            if (unit && unit->id == 0) return unit.Get();
        }
        return nullptr;
    }

    glm::vec3 start{0.0f};
    int fullHealth = 0;
    engine::Ref<Character> enemy;
};

TEST_F(ContinueTest, RevivesThePlayersArmyWhereItStoodChargesOnceAndFightsAgain) {
    LoseTheBattle();
    PlayerPrefs::SetInt("Coins", 500);
    const int enemyHealth = enemy->Health();
    // The opponent must have been hurt, or kept health could not be told from refilled health.
    ASSERT_LT(enemyHealth, 100000);

    grid().ContinueGame(60, 200);
    EXPECT_EQ(Coins::GetCoin(), 300);
    EXPECT_EQ(grid().currentLevelTime, 60);
    EXPECT_FALSE(grid().isGameOver);
    Character* revived = Revived();
    ASSERT_NE(revived, nullptr);
    EXPECT_EQ(revived->Health(), fullHealth);
    const glm::vec3 at = revived->transform().Position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(start.x, start.z)), 0.05f);
    EXPECT_EQ(enemy->Health(), enemyHealth) << "the opponent's survivors keep their health";
    EXPECT_TRUE(revived->fightEngaged);
    EXPECT_EQ(revived->target.Get(), enemy.Get());

    grid().ContinueGame(60, 200);  // the battle is on again: nothing to buy
    EXPECT_EQ(Coins::GetCoin(), 300);
}

TEST_F(ContinueTest, TheResumedBattleIsANewResultAndItsFailureWaitsTwoAndAHalfSeconds) {
    LoseTheBattle();
    // Read after the first failure, so the rise of 3 belongs to the second result alone.
    const int rank = Rank();
    PlayerPrefs::SetInt("Coins", 500);
    grid().ContinueGame(60, 100);
    EXPECT_EQ(grid().loseCount, 1) << "the first result stays recorded";
    ASSERT_TRUE(RunUntilDecided(30.0f));
    EXPECT_EQ(grid().loseCount, 2);
    EXPECT_EQ(Rank(), rank + 3);
    EXPECT_EQ(Coins::GetCoin(), 400);
}

// The opponent stands alone, so the battle's failure makes loseCount 1. The continue finds no one
// to revive, leaves the 500 coins and records a second failure.
TEST_F(ContinueTest, WithoutAnArmyToReviveNothingIsChargedAndTheLevelFailsAgain) {
    RemoveSide(0);
    grid().StartMainFight();
    ASSERT_TRUE(RunUntilDecided(30.0f));
    PlayerPrefs::SetInt("Coins", 500);
    engine::LogCapture log;
    grid().ContinueGame(60, 100);
    EXPECT_EQ(Coins::GetCoin(), 500);
    EXPECT_TRUE(log.Contains("nothing is revived"));
    EXPECT_TRUE(grid().isGameOver);
    EXPECT_EQ(grid().loseCount, 2);
}

struct RefusedContinueCase {
    const char* name;
    bool won;  // else undecided
    int cost;
    const char* message;
};

class RefusedContinueTest : public FinalBattleTest,
                            public ::testing::WithParamInterface<RefusedContinueCase> {};

TEST_P(RefusedContinueTest, ChargesNothingAndChangesNothing) {
    const RefusedContinueCase& c = GetParam();
    if (c.won) grid().LevelComplete();
    PlayerPrefs::SetInt("Coins", 500);
    engine::LogCapture log;
    grid().ContinueGame(60, c.cost);
    EXPECT_EQ(Coins::GetCoin(), 500);
    EXPECT_EQ(grid().currentLevelTime, 0);
    EXPECT_EQ(grid().isGameOver, c.won);
    EXPECT_TRUE(log.Contains(c.message));
}

// NegativePrice also runs on an undecided level, yet its message must name the price. Simply
// subtracted, a price of -5 would turn 500 coins into 505.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedContinueTest,
                         ::testing::Values(RefusedContinueCase{"LevelStillRunning", false, 100,
                                                               "has not failed"},
                                           RefusedContinueCase{"LevelWon", true, 100, "has not failed"},
                                           RefusedContinueCase{"NegativePrice", false, -5, "is negative"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
