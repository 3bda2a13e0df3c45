/*
 * Checks how GetForm deals formations: each non-tutorial one once, in random order, before it
 * starts over, with tempForms as the pool still to be dealt. The tutorial flag in the scene
 * overrides the deal with formation 0, and OnStart empties the pool.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "game/level/Formations.h"
#include "game/tutorial/TutorialManager.h"

namespace {

// Four formations (0 the tutorial's) and the tutorial flag in the scene.
class FormationsTest : public ::testing::Test {
protected:
    FormationsTest() { formations.forms.resize(4); }

    // GetForm returns a pointer into forms, so its distance from the start is the index; null has
    // none.
    int IndexOf(const Formations::Form* form) const {
        return static_cast<int>(form - formations.forms.data());
    }

    engine::Scene scene;
    // Built from scene, so it must stay declared after it.
    TutorialManager& tutorial = scene.CreateObject("tutorial").AddComponent<TutorialManager>();
    Formations formations;
};

TEST_F(FormationsTest, EveryOtherLevelGetsEachNonTutorialFormationOncePerCycle) {
    for (int cycle = 0; cycle < 5; ++cycle) {
        // Three deals that yield three different indexes leave no room for a repeat.
        std::set<int> dealt;
        for (int level = 0; level < 3; ++level) dealt.insert(IndexOf(formations.GetForm(scene.random())));
        EXPECT_EQ(dealt, (std::set<int>{1, 2, 3})) << "cycle " << cycle;
        EXPECT_TRUE(formations.tempForms.empty());
    }
    formations.GetForm(scene.random());
    EXPECT_EQ(formations.tempForms.size(), 2u) << "the fourth level starts a new pool";
}

TEST_F(FormationsTest, TheTutorialAlwaysGetsFormationZeroAndLeavesThePoolEmpty) {
    tutorial.isTutorial = true;
    EXPECT_EQ(IndexOf(formations.GetForm(scene.random())), 0);
    EXPECT_TRUE(formations.tempForms.empty());

    tutorial.isTutorial = false;
    EXPECT_NE(IndexOf(formations.GetForm(scene.random())), 0);
}

TEST_F(FormationsTest, OnStartEmptiesAHalfDealtPool) {
    formations.GetForm(scene.random());
    formations.OnStart();
    EXPECT_TRUE(formations.tempForms.empty());
    formations.GetForm(scene.random());
    // A fresh pool of 3 less the one dealt. Had OnStart kept the old 2, only 1 would be left.
    EXPECT_EQ(formations.tempForms.size(), 2u);
}

TEST_F(FormationsTest, WithOnlyTheTutorialsFormationThereIsNothingToDeal) {
    formations.forms.resize(1);
    engine::LogCapture log;
    EXPECT_EQ(formations.GetForm(scene.random()), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
