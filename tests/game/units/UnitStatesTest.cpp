/*
 * Plays small fights and checks which state each unit ends in: chase, shoot, idle or death.
 * Fighter places a unit on a side, Activate gives it a target, and ticking the world lets the
 * states react; the assertions then read the state, the animator's triggers and the grid's reward
 * and list of survivors. Without ground units do not walk, so the distances a test sets stay
 * fixed. The GroundBattleTest cases lay ground first and let units cover the distance themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "game/units/ChaseState.h"
#include "game/units/DeathState.h"
#include "game/units/IdleState.h"
#include "game/units/ShootState.h"
#include "tests/game/units/BattleUnits.h"

namespace {

class UnitStatesTest : public ::testing::Test {
protected:
    // Counts how often a trigger was set, which shows a repeated transition that the final state
    // alone would hide.
    static int Triggers(Character& unit, const char* name) { return unit.animator->TriggerCount(name); }

    BattleUnits battle;
    // Bound to a member of battle, so battle has to be declared first.
    UnitWorld& world = battle.world;
};

struct RetargetCase {
    const char* name;
    bool targetWasPaired;  // the dying target was targeting the unit back
    bool enemyLeft;
};

class Retargeting : public UnitStatesTest, public ::testing::WithParamInterface<RetargetCase> {};

// The unit loses its target in the shoot state either way: cleared by the target's death when it was
// paired, or by its own attack routine finding the target dead.
TEST_P(Retargeting, GoesThroughNoTargetToTheNextEnemyOrToIdle) {
    const RetargetCase& c = GetParam();
    Character& unit = battle.Fighter(0, 0, {0.0f, 0.0f, 0.0f});
    Character& foe = battle.Fighter(0, 1, {0.0f, 0.0f, 1.0f});
    Character& ally = battle.Fighter(0, 0, {0.0f, 0.0f, 9.0f});
    // About 5.7 away, well past the range of 1.5, so a unit that picks this enemy must chase it
    // and cannot go straight back to shooting.
    Character* next = c.enemyLeft ? &battle.Fighter(0, 1, {4.0f, 0.0f, 4.0f}) : nullptr;
    unit.Activate(foe);
    // Unpaired, the foe targets the ally, so its death does not clear this unit's target and the
    // attack routine has to notice it.
    foe.Activate(c.targetWasPaired ? unit : ally);
    world.Tick();
    ASSERT_TRUE(BattleUnits::In<ShootState>(unit));

    foe.TakeDamage(1000);
    // Long enough for either route to finish: the target cleared at death, or the routine finding
    // it dead.
    world.RunFor(0.3f);

    // Exactly one stop, so the two ways of losing a target must not both fire for the same death.
    EXPECT_EQ(Triggers(unit, "ForceStopAttack"), 1);
    if (c.enemyLeft) {
        EXPECT_TRUE(BattleUnits::In<ChaseState>(unit));
        EXPECT_EQ(unit.target.Get(), next);
        EXPECT_TRUE(unit.fightEngaged);
        EXPECT_TRUE(next->fightEngaged);
    } else {
        EXPECT_TRUE(BattleUnits::In<IdleState>(unit));
        EXPECT_EQ(unit.target.Get(), nullptr);
        EXPECT_FALSE(unit.fightEngaged);
        EXPECT_FALSE(unit.animator->GetBool("Run"));  // the controller was reset
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, Retargeting,
                         ::testing::Values(RetargetCase{"PairedToNextEnemy", true, true},
                                           RetargetCase{"PairedToIdle", true, false},
                                           RetargetCase{"UnpairedToNextEnemy", false, true},
                                           RetargetCase{"UnpairedToIdle", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* name;
    bool startShooting;
    float distance;  // the range is 1.5
    bool shooting;
    int restarts;
};

class ShootingRange : public UnitStatesTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ShootingRange, EntryIsBelowAndStayIsAtMost) {
    const RangeCase& c = GetParam();
    Character& unit = battle.Fighter(0, 0, {0.0f, 0.0f, 0.0f});
    Character& foe = battle.Fighter(0, 1, {0.0f, 0.0f, c.distance});
    unit.Activate(foe);
    // Forces the state by hand, because at 1.5 or 1.51 the unit would not enter it by itself.
    if (c.startShooting) unit.TransitionToState(std::make_unique<ShootState>());
    world.Tick(2);

    EXPECT_EQ(BattleUnits::In<ShootState>(unit), c.shooting);
    EXPECT_EQ(BattleUnits::In<ChaseState>(unit), !c.shooting);
    // The attack task must exist exactly while the unit shoots; one left over in the chase state
    // fails here.
    EXPECT_EQ(unit.shootTask != nullptr, c.shooting);
    EXPECT_EQ(Triggers(unit, "Restart"), c.restarts);
    EXPECT_EQ(unit.animator->GetBool("Run"), !c.shooting);
}

// Entry needs a distance below 1.5 and staying allows 1.5 itself, so a unit on the boundary keeps
// the state it has and doesn't flip each frame. 1.5 is exact in binary floating point, so the two
// boundary cases really test equality.
INSTANTIATE_TEST_SUITE_P(Distances, ShootingRange,
                         ::testing::Values(RangeCase{"ChasingJustBelowEnters", false, 1.49f, true, 0},
                                           RangeCase{"ChasingAtRangeKeepsChasing", false, 1.5f, false, 0},
                                           RangeCase{"ShootingAtRangeStays", true, 1.5f, true, 0},
                                           RangeCase{"ShootingJustBeyondChases", true, 1.51f, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitStatesTest, EnteringTheShootStateFacesTheTarget) {
    Character& unit = battle.Fighter(0, 0, {0.0f, 0.0f, 0.0f});
    Character& foe = battle.Fighter(0, 1, {1.0f, 0.0f, 0.0f});
    unit.Activate(foe);
    // At distance 1 the foe is already in range, so a single frame enters the shoot state and must
    // turn the unit towards +x.
    world.Tick();
    const glm::vec3 forward = unit.transform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST_F(UnitStatesTest, BlowsLandAfterTheAttackerLeftTheShootState) {
    Character& unit = battle.Fighter(0, 0, {0.0f, 0.0f, 0.0f});
    Character& foe = battle.Fighter(0, 1, {0.0f, 0.0f, 1.0f});
    unit.Activate(foe);
    while (Triggers(unit, "Attack") == 0) world.Tick();
    const float attackTime = world.scene.clock().Time();
    // Moved from 1 to 3, beyond the range, after the swing began but before its blow lands.
    foe.transform().SetPosition({0.0f, 0.0f, 3.0f});
    world.Tick();
    ASSERT_TRUE(BattleUnits::In<ChaseState>(unit));

    const int full = foe.Health();
    while (foe.Health() == full) world.Tick();
    // The blow comes 1 s after its trigger. The slack of two and a half steps absorbs the frames
    // in which the trigger and the damage are noticed.
    EXPECT_NEAR(world.scene.clock().Time() - attackTime, 1.0f, 2.5f * world.Step());
    EXPECT_EQ(foe.Health(), full - unit.currentDamage);
    EXPECT_TRUE(BattleUnits::In<ChaseState>(unit));
    // The routine strikes on from afar, every AttackDelay, until it sees the target dead.
    world.RunFor(1.0f);
    EXPECT_EQ(foe.Health(), full - 2 * unit.currentDamage);
    // Triggers fall at about 0, 1 and 2 s and blows at 1 and 2 s, so two blows go with three
    // triggers.
    EXPECT_EQ(Triggers(unit, "Attack"), 3);  // each blow lands as the next one starts
}

using Kill = void (*)(Character&);

struct DeathCase {
    const char* name;
    int side;
    Kill kill;
};

class DeathsCountOnce : public UnitStatesTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathsCountOnce, OneSequenceOneReward) {
    const DeathCase& c = GetParam();
    Character& unit = battle.Fighter(0, c.side, {0.0f, 0.0f, 0.0f});
    // On the opposite side and 5 away, so it can't be struck and must be the only survivor listed.
    Character& foe = battle.Fighter(0, 1 - c.side, {0.0f, 0.0f, 5.0f});
    unit.Activate(foe);
    world.Tick();
    c.kill(unit);
    world.Tick(2);

    EXPECT_TRUE(BattleUnits::In<DeathState>(unit));
    EXPECT_EQ(unit.Health(), 0);
    EXPECT_EQ(Triggers(unit, "Death"), 1);
    // Only a fallen opponent pays: type 0 is worth 10 * (0 + 1) = 10, and a second death sequence
    // would make it 20.
    EXPECT_EQ(world.grid.finalFightDefeatReward, c.side == 1 ? world.Type(0).defeatReward : 0);
    ASSERT_EQ(world.grid.FinalCharacterList.size(), 1u);
    EXPECT_EQ(world.grid.FinalCharacterList.front().Get(), &foe);
    // Taken while the unit still exists; after the wait the unit reference dangles and only this
    // can tell.
    engine::Ref<engine::SceneObject> body(unit.object());
    world.RunFor(1.5f);
    EXPECT_FALSE(body);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DeathsCountOnce,
    ::testing::Values(DeathCase{"LethalBlowThenDeathState", 1, [](Character& u) { u.TakeDamage(1000); }},
                      DeathCase{"PlayersUnitAddsNothing", 0, [](Character& u) { u.TakeDamage(1000); }},
                      DeathCase{"TwoBlowsPastZero", 1,
                                [](Character& u) {
                                    u.TakeDamage(1000);
                                    u.TakeDamage(1000);
                                }},
                      DeathCase{"BlockFightDeathAfterDie", 1,
                                [](Character& u) {
                                    u.SetHealth(0);
                                    u.Die();
                                    u.Death();
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct CastleCase {
    const char* name;
    float distance;
    bool arrives;
};

class MarchToCastle : public UnitStatesTest, public ::testing::WithParamInterface<CastleCase> {};

TEST_P(MarchToCastle, WithinOneHidesAndCallsBackInTheSameFrame) {
    const CastleCase& c = GetParam();
    // Starts away from the origin, so a distance measured from the origin instead of the unit
    // would give wrong arrivals.
    Character& unit = battle.Fighter(0, 0, {2.0f, 0.0f, 3.0f});
    int arrivals = 0;
    unit.MoveToCastle({2.0f + c.distance, 0.0f, 3.0f}, [&arrivals] { ++arrivals; });
    // Checked before any tick: MoveToCastle itself must hide the unit and call back when it is
    // already within 1.
    EXPECT_EQ(arrivals, c.arrives ? 1 : 0);
    EXPECT_EQ(unit.object().ActiveSelf(), !c.arrives);
    EXPECT_TRUE(unit.animator->GetBool("Run"));
    world.Tick(3);  // no ground: a unit not there yet stays where it is
    // The same count again after three frames, so an arrival must not be reported twice.
    EXPECT_EQ(arrivals, c.arrives ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, MarchToCastle,
                         ::testing::Values(CastleCase{"OnThePoint", 0.0f, true},
                                           CastleCase{"JustWithin", 0.99f, true},
                                           CastleCase{"AtOne", 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// On real ground, units walk: a duel is fought to its end, and the survivor marches off.
class GroundBattleTest : public UnitStatesTest {
protected:
    // Ground has to exist before a test activates its units, so it is laid here.
    void SetUp() override { battle.Ground(); }
};

// At the first level the pikeman has 100 health and deals 10, the brawler 80 and 8. The pikeman
// needs 8 blows and the brawler 13, so the outcome leaves plenty of margin.
TEST_F(GroundBattleTest, TheStrongerUnitWinsItsDuelAndIdles) {
    Character& pikeman = battle.Fighter(1, 0, {0.0f, 0.0f, -5.0f});
    Character& brawler = battle.Fighter(0, 1, {0.0f, 0.0f, 5.0f});
    // The brawler is destroyed during the run, so its end is read through this and not through the
    // reference.
    engine::Ref<Character> loser(brawler);
    pikeman.Activate(brawler);
    brawler.Activate(pikeman);
    world.RunFor(15.0f);

    EXPECT_FALSE(loser);
    EXPECT_GT(pikeman.Health(), 0);
    EXPECT_TRUE(BattleUnits::In<IdleState>(pikeman));
    EXPECT_EQ(world.grid.finalFightDefeatReward, world.OpponentType(0).defeatReward);
    ASSERT_EQ(world.grid.FinalCharacterList.size(), 1u);
}

TEST_F(GroundBattleTest, AMarcherWalksToTheCastleAndArrivesOnce) {
    Character& unit = battle.Fighter(0, 0, {0.0f, 0.0f, 0.0f});
    unit.NavmeshActivate();
    int arrivals = 0;
    unit.MoveToCastle({0.0f, 0.0f, 10.0f}, [&arrivals] { ++arrivals; });
    world.RunFor(1.0f);
    EXPECT_EQ(arrivals, 0);
    // Proves that it really walks; the arrival later could otherwise come from a jump to the
    // castle.
    EXPECT_GT(unit.transform().Position().z, 0.5f);
    EXPECT_TRUE(unit.runParticle->IsPlaying());
    world.RunFor(8.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(unit.object().ActiveSelf());
}

// A castle point the ground cannot reach: the marcher stops at the edge, and once it has stood there
// a while it counts as arrived instead of holding the level open for ever.
TEST_F(GroundBattleTest, AMarcherHeldShortOfTheCastleArrivesOnceItStopsClosingIn) {
    Character& unit = battle.Fighter(0, 0, {0.0f, 0.0f, 0.0f});
    unit.NavmeshActivate();
    int arrivals = 0;
    unit.MoveToCastle({0.0f, 0.0f, 500.0f}, [&arrivals] { ++arrivals; });
    // Two checks bound the rule: a walking unit must not count as arrived after 2 s, but a halted
    // one must within the next 60 s.
    world.RunFor(2.0f);
    EXPECT_EQ(arrivals, 0) << "still walking";
    world.RunFor(60.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(unit.object().ActiveSelf());
}

}  // namespace
