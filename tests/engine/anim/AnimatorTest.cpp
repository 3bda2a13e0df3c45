/*
 * Checks the animator as a store of parameters plus a history of what was set. Triggers wait until
 * they are consumed or reset, while the record and the trigger counts outlive both, and also a
 * Rebind. Time comes from ticking the scene, so entries are stamped with the scene time at which
 * they were set.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so the recorded times add up without rounding.
    void Tick() { scene.Tick(0.25f); }

    Scene scene;
    // Needs the scene above it to be built first.
    Animator& animator = scene.CreateObject("unit").AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggerIsConsumedOncePerSet) {
    animator.SetTrigger("Attack");
    animator.SetTrigger("Attack");  // a second set before the client saw the first is still one
    EXPECT_TRUE(animator.ConsumeTrigger("Attack"));
    EXPECT_FALSE(animator.ConsumeTrigger("Attack"));
    animator.SetTrigger("Attack");
    animator.ResetTrigger("Attack");
    EXPECT_FALSE(animator.ConsumeTrigger("Attack"));
    EXPECT_FALSE(animator.ConsumeTrigger("Never"));
    // Counts every set, including the one that merged with an earlier set and the one that was
    // reset.
    EXPECT_EQ(animator.TriggerCount("Attack"), 3);
}

TEST_F(AnimatorTest, RecordsWhatWasSetAndWhen) {
    animator.SetBool("Run", true);
    Tick();
    animator.SetTrigger("Die");
    Tick();
    animator.ResetTrigger("Die");
    using Entry = Animator::Entry;
    const std::vector<Entry>& record = animator.Record();
    ASSERT_EQ(record.size(), 3u);
    // Fields are time, name, kind and value. A reset gets an entry of its own, with value false,
    // and leaves the earlier set in place.
    const Entry expected[] = {{0.0f, "Run", Entry::Bool, true},
                              {0.25f, "Die", Entry::Trigger, true},
                              {0.5f, "Die", Entry::Reset, false}};
    for (std::size_t i = 0; i < record.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(record[i].time, expected[i].time);
        EXPECT_EQ(record[i].name, expected[i].name);
        EXPECT_EQ(record[i].kind, expected[i].kind);
        EXPECT_EQ(record[i].value, expected[i].value);
    }
    EXPECT_TRUE(animator.WasSet("Run"));
    EXPECT_TRUE(animator.WasSet("Die"));
    EXPECT_FALSE(animator.WasSet("Jump"));
    EXPECT_EQ(animator.TriggerCount("Run"), 0) << "a bool is no trigger";
}

TEST_F(AnimatorTest, RebindClearsParametersButNotHistory) {
    animator.SetBool("Run", true);
    animator.SetTrigger("Hit");
    animator.Rebind();
    EXPECT_FALSE(animator.GetBool("Run"));
    EXPECT_FALSE(animator.ConsumeTrigger("Hit"));
    EXPECT_TRUE(animator.WasSet("Run"));
    EXPECT_EQ(animator.TriggerCount("Hit"), 1);
    EXPECT_EQ(animator.Record().size(), 2u);
}

TEST_F(AnimatorTest, RecordStaysBoundedOverLongRuns) {
    constexpr int kSets = 10000;
    for (int i = 0; i < kSets; ++i) animator.SetTrigger(i % 2 ? "Hit" : "Merge");
    animator.SetBool("Last", true);
    const std::vector<Animator::Entry>& record = animator.Record();
    // The record may grow past RecordKeep but must be trimmed before twice that. This tests
    // trimming only while 2 * RecordKeep is below the 10001 entries made here.
    EXPECT_GE(record.size(), Animator::RecordKeep);
    EXPECT_LT(record.size(), 2 * Animator::RecordKeep);
    EXPECT_EQ(record.back().name, "Last") << "the newest entry is kept";
    EXPECT_EQ(animator.TriggerCount("Hit") + animator.TriggerCount("Merge"), kSets)
        << "counts see everything";
}

}  // namespace
}  // namespace engine
