/*
 * Covers a single unit from its spawn to its removal: stats, merge bonus, damage, death, health
 * display and the look of its side. Side 0 reads the shared type and side 1 the opponent's copy,
 * and the stats are taken during SpawnUnit, so tests set the levels before they spawn. Effects
 * that unfold over time, such as the bar or the death sequence, are checked after RunFor has moved
 * the clock, often just before and just after the moment they are due.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/RoutineScheduler.h"
#include "game/units/CharacterVariants.h"
#include "tests/game/units/UnitWorld.h"

namespace {

constexpr float kTolerance = 1e-4f;

class CharacterTest : public ::testing::Test {
protected:
    engine::Animator& AnimatorOf(Character& unit) { return *unit.animator; }
    // The first material of the model that belongs to the unit's level: level 1 uses variant 0.
    // The level must therefore lie within the number of variants.
    glm::vec4 SideSlot(Character& unit) {
        return unit.variants[static_cast<std::size_t>(unit.characterData->level - 1)]
            ->meshMaterials[0]
            .mesh->materials[0];
    }

    UnitWorld world;
};

struct StatsCase {
    const char* name;
    int side;
    int playerLevel;    // of the shared type
    int opponentLevel;  // of the opponent's copy
    int health;
    int damage;
};

class CharacterStats : public CharacterTest, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(CharacterStats, FollowTheUpgradeTableAtTheSidesLevel) {
    const StatsCase& c = GetParam();
    // The two levels differ in every case, so reading the wrong copy would give different numbers.
    world.Type(1).level = c.playerLevel;
    world.OpponentType(1).level = c.opponentLevel;
    Character& unit = world.SpawnUnit(1, c.side);
    EXPECT_EQ(unit.Health(), c.health);
    EXPECT_EQ(unit.maxHealth, c.health);
    EXPECT_EQ(unit.currentDamage, c.damage);
    EXPECT_EQ(unit.characterData, c.side == 0 ? &world.Type(1) : &world.OpponentType(1));
    // Leaves the bar time to settle, since it eases over 0.15 s.
    world.RunFor(0.2f);
    EXPECT_FLOAT_EQ(unit.healthFiller->fillAmount, 1.0f);
}

// In the third case the shared type at level 3 would give 150 and 15; the copy at level 2 gives
// 120 and 12.
INSTANTIATE_TEST_SUITE_P(Levels, CharacterStats,
                         ::testing::Values(StatsCase{"PlayerLevel1", 0, 1, 3, 100, 10},
                                           StatsCase{"PlayerLevel3", 0, 3, 1, 150, 15},
                                           StatsCase{"OpponentUsesItsCopy", 1, 3, 2, 120, 12},
                                           StatsCase{"OpponentLevel1", 1, 2, 1, 100, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BonusCase {
    const char* name;
    int lowerLevel;
    int health;
    int damage;
};

class MergedUnitBonus : public CharacterTest, public ::testing::WithParamInterface<BonusCase> {};

// The merged type at level 3 has 150 health and 15 damage of its own. A lower type at level 2 adds
// the 10 and 1 it gained over level 1, which makes 160 and 16; at level 3 it adds 15 and 2.
TEST_P(MergedUnitBonus, AddsWhatTheLowerTypesUpgradesGaveOverItsLevel1) {
    const BonusCase& c = GetParam();
    world.Type(0).level = c.lowerLevel;
    world.Type(1).level = 3;
    Character& merged = world.SpawnUnit(1, 0);
    merged.BalanceDefaultParameters(world.Type(0));
    EXPECT_EQ(merged.Health(), c.health);
    EXPECT_EQ(merged.maxHealth, c.health);
    EXPECT_EQ(merged.currentDamage, c.damage);
    world.RunFor(0.2f);
    // Maximum and current health rise together, so the bar stays full.
    EXPECT_FLOAT_EQ(merged.healthFiller->fillAmount, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(LowerTypeLevels, MergedUnitBonus,
                         ::testing::Values(BonusCase{"NoUpgrade", 1, 150, 15},
                                           BonusCase{"Level2", 2, 160, 16}, BonusCase{"Level3", 3, 165, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected values for a unit of 100 health, so the fill is the remaining health divided by 100.
struct DamageCase {
    const char* name;
    int damage;
    int health;
    float fill;
    bool dies;
};

class CharacterDamage : public CharacterTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(CharacterDamage, HealthStopsAtZeroAndTheBarFollows) {
    const DamageCase& c = GetParam();
    Character& unit = world.SpawnUnit(1, 0);  // health 100
    world.Tick();
    unit.TakeDamage(c.damage);
    EXPECT_EQ(unit.Health(), c.health);
    // Death is flagged within TakeDamage, before another frame runs.
    EXPECT_EQ(unit.died, c.dies);
    world.RunFor(0.1f);
    // At 0.1 s the bar must still be above its goal, and at 0.2 s it must have arrived. A bar that
    // jumped at once would fail here.
    EXPECT_GT(unit.healthFiller->fillAmount, c.fill) << "the bar eases over 0.15 s";
    world.RunFor(0.1f);
    EXPECT_NEAR(unit.healthFiller->fillAmount, c.fill, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Blows, CharacterDamage,
                         ::testing::Values(DamageCase{"Partial", 30, 70, 0.7f, false},
                                           DamageCase{"Exact", 100, 0, 0.0f, true},
                                           DamageCase{"Overkill", 250, 0, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, RepeatedDeathRunsOneSequenceAndCreditsTheRewardOnce) {
    Character& unit = world.SpawnUnit(2, 1);
    // Tells when the unit has been removed; the plain reference must not be used after that.
    engine::Ref<Character> alive(unit);
    // Copied now, because the unit no longer exists when the burst is compared with its position.
    const glm::vec3 at = unit.transform().Position();
    world.grid.FinalCharacterList.emplace_back(unit);
    world.Tick();

    // Dying is asked for three times through both entry points, and everything below must still
    // happen once.
    unit.Die();
    unit.Die();
    unit.Death();
    EXPECT_EQ(world.grid.finalFightDefeatReward, world.OpponentType(2).defeatReward);
    EXPECT_TRUE(world.grid.FinalCharacterList.empty());
    EXPECT_EQ(AnimatorOf(unit).TriggerCount("Death"), 1);
    EXPECT_EQ(SideSlot(unit), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) << "the active model turns grey";

    // The two runs end at 1.45 s and 1.55 s, on either side of the removal at 1.5 s.
    world.RunFor(1.45f);
    ASSERT_TRUE(alive);
    EXPECT_EQ(world.scene.Find("effect:unit_death"), nullptr);
    world.RunFor(0.1f);
    EXPECT_FALSE(alive) << "removed 1.5 s after dying";
    std::size_t bursts = 0;
    std::vector<engine::SceneObject*> roots;
    world.scene.RootObjects(roots);
    // Walks all the root objects instead of using Find, because only a count can reveal a second
    // burst.
    for (engine::SceneObject* root : roots) {
        if (root->Name() != "effect:unit_death") continue;
        ++bursts;
        const glm::vec3 offset = root->transform().Position() - at;
        EXPECT_NEAR(glm::distance(offset, glm::vec3(0.0f, 0.8f, -0.6f)), 0.0f, kTolerance);
    }
    EXPECT_EQ(bursts, 1u);
}

TEST_F(CharacterTest, DyingReleasesTheFoeThatTargetsIt) {
    Character& dying = world.SpawnUnit(0, 1);
    Character& foe = world.SpawnUnit(0, 0);
    Character& bystander = world.SpawnUnit(0, 0);
    // The dying unit and its foe target each other, while the bystander targets the dying unit
    // without being targeted back.
    dying.target = engine::Ref<Character>(foe);
    foe.target = engine::Ref<Character>(dying);
    foe.fightEngaged = true;
    bystander.target = engine::Ref<Character>(dying);
    bystander.fightEngaged = true;

    dying.Die();
    EXPECT_FALSE(dying.target);
    EXPECT_FALSE(foe.target);
    EXPECT_FALSE(foe.fightEngaged);
    // Only the unit it was fighting back is released.
    EXPECT_TRUE(bystander.target);
    EXPECT_TRUE(bystander.fightEngaged);
}

TEST_F(CharacterTest, ShorterDisplayReplacesTheTimeLeftWithinOneRoutine) {
    Character& unit = world.SpawnUnit(0, 0);
    engine::SceneObject& display = unit.canvas->object();
    EXPECT_FALSE(display.ActiveSelf()) << "hidden until shown";

    unit.ShowDisplay(2.0f);
    EXPECT_TRUE(display.ActiveSelf());
    world.RunFor(0.5f);
    EXPECT_NEAR(display.transform().LocalScale().x, 1.0f, kTolerance);
    const std::size_t routines = world.scene.routines().ActiveCount();
    // At this point 1.5 s of the first display remain; the call cuts that to 1 s.
    unit.ShowDisplay(1.0f);
    // An unchanged count shows that the running routine took over the new time and no second one
    // was started to hide the display as well.
    EXPECT_EQ(world.scene.routines().ActiveCount(), routines);

    // Just short of the new 1 s, the display is still at full size. The next run ends at 1.25 s,
    // past the 1.2 s at which the shrink is over.
    world.RunFor(0.95f);
    EXPECT_TRUE(display.ActiveSelf());
    EXPECT_NEAR(display.transform().LocalScale().x, 1.0f, kTolerance);
    world.RunFor(0.3f);  // 1 s, then the 0.2 s shrink
    EXPECT_FALSE(display.ActiveSelf());
}

TEST_F(CharacterTest, DisplayShownDuringItsShrinkStaysUp) {
    Character& unit = world.SpawnUnit(0, 0);
    unit.ShowDisplay(0.1f);
    world.RunFor(0.2f);  // shrinking now
    // Comes about halfway through the 0.2 s shrink, so the scale has to return to 1 and the old
    // shrink must not hide the display.
    unit.ShowDisplay(1.0f);
    world.RunFor(0.5f);
    EXPECT_TRUE(unit.canvas->object().ActiveSelf());
    EXPECT_NEAR(unit.canvas->transform().LocalScale().x, 1.0f, kTolerance);
}

struct SideCase {
    int side;
    glm::vec3 forward;
};

class CharacterSide : public CharacterTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(CharacterSide, InitDressesTheUnitForItsSide) {
    const SideCase& c = GetParam();
    // Both copies get level 2, so either side is expected to show the second model.
    world.Type(0).level = 2;
    world.OpponentType(0).level = 2;
    Character& unit = world.SpawnUnit(0, c.side);

    EXPECT_EQ(unit.id, c.side);
    EXPECT_NEAR(glm::distance(unit.transform().Forward(), c.forward), 0.0f, kTolerance);
    // The opponent is turned by 180 degrees, so its canvas has to be turned back to keep facing
    // the same way.
    EXPECT_NEAR(glm::distance(unit.canvas->transform().Forward(), glm::vec3(0, 0, 1)), 0.0f, kTolerance)
        << "the health bar faces the camera on both sides";
    EXPECT_FALSE(unit.canvas->object().ActiveSelf());
    EXPECT_EQ(unit.healthFiller->sprite, unit.healthSprites[static_cast<std::size_t>(c.side)]);

    for (std::size_t i = 0; i < unit.variants.size(); ++i)
        EXPECT_EQ(unit.variants[i]->object().ActiveSelf(), i == 1) << "only the level-2 model shows";
    EXPECT_EQ(unit.animator, unit.variants[1]->animator);
    const auto& side = unit.variants[1]->meshMaterials[0];
    // Each model holds one material per side, indexed by the side's number.
    EXPECT_EQ(SideSlot(unit), side.materials[static_cast<std::size_t>(c.side)]);
}

INSTANTIATE_TEST_SUITE_P(Sides, CharacterSide,
                         ::testing::Values(SideCase{0, {0, 0, 1}}, SideCase{1, {0, 0, -1}}),
                         [](const auto& info) { return info.param.side == 0 ? "Player" : "Opponent"; });

TEST_F(CharacterTest, OpponentTurnKeepsTheTiltItHad) {
    // Instantiated by hand, so that the tilt is in place before Init runs.
    engine::SceneObject& object = world.scene.Instantiate(*world.Type(0).Character);
    object.transform().SetEulerAngles({-10.0f, 30.0f, 5.0f});
    auto& unit = *object.GetComponent<Character>();
    unit.Init(1);
    // Only the yaw changes, from 30 to 180 degrees; the pitch of -10 and the roll of 5 remain.
    const glm::quat expected = engine::Transform::Euler({-10.0f, 180.0f, 5.0f});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(object.transform().Rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(CharacterTest, LandingTriggersAtOnceAndRaisesDustAfterAPause) {
    Character& unit = world.SpawnUnit(0, 0);
    unit.Land();
    EXPECT_EQ(AnimatorOf(unit).TriggerCount("Landing"), 1);
    // The dust is due between 0.3 s and 0.4 s after landing.
    world.RunFor(0.3f);
    EXPECT_EQ(unit.landParticle->playCount, 0);
    world.RunFor(0.1f);
    EXPECT_EQ(unit.landParticle->playCount, 1);
}

TEST_F(CharacterTest, MergeEffectShowsAndPlaysTheSidesBurst) {
    Character& unit = world.SpawnUnit(0, 1);
    unit.PlayMergeEffect();
    // The bursts are indexed by side, so side 1 plays the second and leaves the first hidden.
    EXPECT_TRUE(unit.mergeParticles[1]->object().ActiveSelf());
    EXPECT_TRUE(unit.mergeParticles[1]->IsPlaying());
    EXPECT_FALSE(unit.mergeParticles[0]->object().ActiveSelf());
}

}  // namespace
