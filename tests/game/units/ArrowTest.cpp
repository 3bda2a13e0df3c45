/*
 * Checks an archer's arrow from the shot to its end: when it leaves, whom it damages, and what
 * becomes of it when the target sidesteps, dies or is removed, or when the archer is gone. Each
 * test places the pair with Engage, ticks the world until an arrow exists, changes the situation
 * in mid-flight and then looks at the health and at the arrows left in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "game/units/Archer.h"
#include "game/units/Arrow.h"
#include "tests/game/units/BattleUnits.h"

namespace {

// An archer (range 6) facing a brawler 4 ahead that stands still; without ground nobody walks.
class ArrowTest : public ::testing::Test {
protected:
    // Sides are 0 and 1, so 1 - archerSide is always the other one. Call this before UntilLoosed,
    // whose loop ends only when an arrow appears.
    void Engage(int archerSide) {
        archer = dynamic_cast<Archer*>(&battle.Fighter(2, archerSide, {0.0f, 0.0f, 0.0f}));
        foe = &battle.Fighter(0, 1 - archerSide, {0.0f, 0.0f, 4.0f});
        archer->Activate(*foe);
    }
    std::vector<Arrow*> Arrows() const { return world.scene.FindComponents<Arrow>(); }
    // Runs until the first arrow is in the air; the time since the attack routine started.
    float UntilLoosed() {
        world.Tick();  // enters the shoot state and starts the routine
        // Taken after the first tick, so entering the state does not count towards the measured
        // time.
        const float start = world.scene.clock().Time();
        while (Arrows().empty()) world.Tick();
        return world.scene.clock().Time() - start;
    }

    BattleUnits battle;
    UnitWorld& world = battle.world;
    Archer* archer = nullptr;
    Character* foe = nullptr;
};

class ArrowSides : public ArrowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ArrowSides, LeavesAfterTheOpeningWaitAndTheTimerAndHits) {
    Engage(GetParam());
    // Time moves in whole ticks, so the expected 1.1 s gets two and a half steps of slack.
    EXPECT_NEAR(UntilLoosed(), 1.1f, 2.5f * world.Step());
    Arrow& arrow = *Arrows().front();
    // The arrow's effects are indexed by unit id: the shooter's own plays and the target's stays
    // off.
    EXPECT_TRUE(arrow.attackParticle[static_cast<std::size_t>(archer->id)]->IsPlaying());
    EXPECT_FALSE(arrow.attackParticle[static_cast<std::size_t>(foe->id)]->IsPlaying());

    const int full = foe->Health();
    world.RunFor(0.5f);
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(foe->Health(), full - archer->currentDamage);
}

INSTANTIATE_TEST_SUITE_P(Shooters, ArrowSides, ::testing::Values(0, 1), [](const auto& info) {
    return std::string(info.param == 0 ? "Player" : "Opponent");
});

TEST_F(ArrowTest, MissesASidesteppingTargetFliesStraightOnAndDiesWithIt) {
    // The 3 s attack delay outlasts the 1 s of flight watched below.
    battle.SetCombat(2, 6.0f, 3.0f, 3.0f);  // no second arrow while the first one flies
    Engage(0);
    UntilLoosed();
    // The Ref turns false once the arrow is destroyed, where a plain pointer would dangle.
    engine::Ref<Arrow> arrow(Arrows().front());
    const glm::vec3 launched = arrow->transform().Position();
    // Moved 5 sideways at the same distance. The arrow must keep its launch x and pass 10 ahead,
    // well beyond the foe's z of 4, which shows that it does not home in.
    foe->transform().SetPosition({5.0f, 0.0f, 4.0f});
    const int full = foe->Health();
    world.RunFor(1.0f);

    ASSERT_TRUE(arrow);
    EXPECT_EQ(foe->Health(), full);
    const glm::vec3 now = arrow->transform().Position();
    EXPECT_NEAR(now.x, launched.x, 1e-4f);
    EXPECT_GT(now.z, launched.z + 10.0f);

    world.scene.Destroy(foe->object());
    world.Tick(2);
    EXPECT_FALSE(arrow);
    EXPECT_TRUE(Arrows().empty());
    // The impact is left behind to play out in place.
    auto* impact = world.scene.Find("Impact");
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->transform().Parent(), nullptr);
    EXPECT_TRUE(impact->GetComponent<engine::ParticleEffect>()->IsPlaying());
}

TEST_F(ArrowTest, ADeadTargetTakesTheArrowWithoutASecondDeath) {
    Engage(0);
    UntilLoosed();
    // Kills the foe while the arrow is still on its way, so the hit lands on a unit already at
    // zero health.
    foe->TakeDamage(1000);
    world.RunFor(0.5f);

    EXPECT_TRUE(Arrows().empty());  // it arrived: the target is still there, dying
    EXPECT_FALSE(foe->object().IsDestroyed());
    EXPECT_EQ(foe->Health(), 0);
    EXPECT_EQ(foe->animator->TriggerCount("Death"), 1);
    // Exactly one defeat's reward: the late hit paid nothing on top.
    EXPECT_EQ(world.grid.finalFightDefeatReward, world.OpponentType(0).defeatReward);
}

TEST_F(ArrowTest, AnArrowInTheAirHitsAfterItsArcherIsGone) {
    Engage(0);
    UntilLoosed();
    const int full = foe->Health();
    // Read before the archer is destroyed, since its pointer must not be used afterwards.
    const int damage = archer->currentDamage;
    world.scene.Destroy(archer->object());
    world.RunFor(0.5f);
    EXPECT_EQ(foe->Health(), full - damage);
}

}  // namespace
