/*
 * Tests the path from game animator to drawn figure in its three steps: AnimationReader turns an
 * animator into trigger times and flags, UnitPose turns that state into a pose, and FigureRig
 * turns a pose into bone matrices. The reader tests move a real scene clock, while the pose tests
 * write the times by hand and need no scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/anim/AnimationReader.h"
#include "client/anim/FigureRig.h"
#include "client/anim/UnitPose.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace client {
namespace {

// An animator on a scene whose clock the test moves.
class AnimatorRecord : public ::testing::Test {
protected:
    AnimatorRecord() : animator(scene.CreateObject("Unit").AddComponent<engine::Animator>()) {}

    void Wait(float seconds) { scene.Tick(seconds); }
    AnimationState Read() { return AnimationReader::Read(animator, scene.clock().Time()); }

    // Must stay declared before animator: members are built in declaration order, and animator's
    // initialiser creates its object in this scene.
    engine::Scene scene;
    engine::Animator& animator;
};

TEST_F(AnimatorRecord, ReadsWhenEachTriggerLastFired) {
    Wait(1.0f);
    animator.SetTrigger("Attack");
    Wait(0.5f);
    animator.SetTrigger("Attack");
    animator.SetTrigger("Landing");
    Wait(0.25f);
    const AnimationState state = Read();
    // The second Attack, at 1.0 + 0.5 = 1.5 s, replaces the first one at 1.0; the last wait only
    // moves now to 1.75.
    EXPECT_FLOAT_EQ(state.attack, 1.5f);
    EXPECT_FLOAT_EQ(state.landing, 1.5f);
    EXPECT_EQ(state.death, AnimationState::kNever);
    EXPECT_EQ(state.victory, AnimationState::kNever);
    EXPECT_FLOAT_EQ(state.now, 1.75f);
}

TEST_F(AnimatorRecord, RestartAndForceStopAttackBothStop) {
    Wait(1.0f);
    animator.SetTrigger("ForceStopAttack");
    Wait(1.0f);
    EXPECT_FLOAT_EQ(Read().stop, 1.0f);
    // Both triggers feed the same stop time and the later one wins, so it moves from 1.0 to 2.0.
    animator.SetTrigger("Restart");
    EXPECT_FLOAT_EQ(Read().stop, 2.0f);
}

TEST_F(AnimatorRecord, FlagsComeFromTheAnimatorAsTheyAreNow) {
    animator.SetBool("Run", true);
    animator.SetBool("Balance", true);
    EXPECT_TRUE(Read().run);
    EXPECT_TRUE(Read().balance);
    // Rebind drops the flags, and the next Read shows it without a tick in between.
    animator.Rebind();
    EXPECT_FALSE(Read().run);
    EXPECT_FALSE(Read().balance);
}

TEST_F(AnimatorRecord, ReadingLeavesTheTriggersToTheGame) {
    animator.SetTrigger("Victory");
    Read();
    Read();
    // Reading must not consume a trigger: after two reads the game can still take it.
    EXPECT_TRUE(animator.ConsumeTrigger("Victory"));
}

TEST_F(AnimatorRecord, ADeathTheRecordNoLongerHoldsStillCounts) {
    animator.SetTrigger("Death");
    // Three times RecordKeep further entries push Death out of the record. Alternating the value
    // makes each SetBool a change.
    for (std::size_t i = 0; i < 3 * engine::Animator::RecordKeep; ++i) {
        Wait(0.01f);
        animator.SetBool("Run", i % 2 == 0);
    }
    const AnimationState state = Read();
    // A trigger that fired but has left the record reads kLongAgo, which stays distinct from
    // kNever for one that did not fire.
    EXPECT_EQ(state.death, AnimationState::kLongAgo);
    EXPECT_EQ(state.attack, AnimationState::kNever);
}

// A state with only the time set; each case then adds just the flags and trigger times it is
// about.
AnimationState At(float now) {
    AnimationState state;
    state.now = now;
    return state;
}

struct PoseCase {
    std::string name;
    AnimationState state;
    std::function<void(const FigurePose&)> check;
};

TEST(UnitPoses, EachParameterMovesTheFigureItsOwnWay) {
    const float stride = UnitPose::kStride;
    std::vector<PoseCase> cases;
    cases.push_back({"idle stands upright", At(3.0f), [](const FigurePose& p) {
                         EXPECT_EQ(p.tilt, glm::vec3(0.0f));
                         EXPECT_NEAR(p.scale.y, 1.0f, 0.03f);
                         EXPECT_EQ(p.legLeft, 0.0f);
                     }});
    AnimationState running = At(stride * 10.25f);  // a quarter into a stride: legs furthest apart
    running.run = true;
    cases.push_back({"run swings the legs against each other", running, [](const FigurePose& p) {
                         EXPECT_GT(std::abs(p.legLeft), 20.0f);
                         EXPECT_FLOAT_EQ(p.legLeft, -p.legRight);
                         EXPECT_GT(p.body.x, 0.0f);
                     }});
    // At 0.9 sways per second this is 10.25 sways: ten whole ones, then the quarter that reaches
    // the peak.
    AnimationState carried = At(10.25f / 0.9f);  // at the top of a sway
    carried.balance = true;
    cases.push_back({"balance sways and spreads the arms", carried, [](const FigurePose& p) {
                         EXPECT_GT(std::abs(p.body.z), 5.0f);
                         EXPECT_LT(p.armLeft.z, -30.0f);
                         EXPECT_GT(p.armRight.z, 30.0f);
                     }});
    AnimationState landed = At(3.1f);
    landed.landing = 3.0f;
    cases.push_back({"landing squashes", landed, [](const FigurePose& p) {
                         EXPECT_LT(p.scale.y, 0.9f);
                         EXPECT_GT(p.scale.x, 1.05f);
                     }});
    // The extra 0.01 s puts the time just past the end of the landing, where the squash must be
    // gone.
    AnimationState settled = At(3.0f + UnitPose::kLanding + 0.01f);
    settled.landing = 3.0f;
    cases.push_back(
        {"and springs back", settled, [](const FigurePose& p) { EXPECT_NEAR(p.scale.x, 1.0f, 1e-3f); }});
    AnimationState windUp = At(3.25f);
    windUp.attack = 3.0f;
    cases.push_back({"attack raises the weapon arm", windUp,
                     [](const FigurePose& p) { EXPECT_LT(p.armRight.x, -120.0f); }});
    // Same moment as the wind-up, but the stop at 3.1 lies between the attack at 3.0 and now at
    // 3.25, so the arm must be down again.
    AnimationState stopped = windUp;
    stopped.stop = 3.1f;
    cases.push_back({"a stop after the attack ends it", stopped,
                     [](const FigurePose& p) { EXPECT_GT(p.armRight.x, -10.0f); }});
    // One full kFall after the death, so tilt and grey have reached their end. The attack at 2.9
    // is there to show that death overrides it and leaves the arm down.
    AnimationState dying = At(3.0f + UnitPose::kFall);
    dying.death = 3.0f;
    dying.attack = 2.9f;
    cases.push_back({"death tips over and greys, whatever else runs", dying, [](const FigurePose& p) {
                         EXPECT_LT(p.tilt.x, -80.0f);
                         EXPECT_FLOAT_EQ(p.grey, 1.0f);
                         EXPECT_GT(p.armRight.x, -1.0f);
                     }});
    // Half a hop after the trigger, where the jump is well off the ground.
    AnimationState cheering = At(3.0f + UnitPose::kHop * 0.5f);
    cheering.victory = 3.0f;
    cases.push_back({"victory jumps with the arms up", cheering, [](const FigurePose& p) {
                         EXPECT_GT(p.offset.y, 0.15f);
                         EXPECT_GT(p.armRight.z, 90.0f);
                     }});
    // The stop at 3.1 is later than the victory at 3.0, so it cancels the cheer.
    AnimationState restarted = cheering;
    restarted.stop = 3.1f;
    cases.push_back({"restart brings it back to idle", restarted,
                     [](const FigurePose& p) { EXPECT_EQ(p.offset.y, 0.0f); }});
    for (const PoseCase& c : cases) {
        // Adds the case's name to a failure message, as all cases share this one loop.
        SCOPED_TRACE(c.name);
        c.check(UnitPose::Evaluate(c.state, AttackStyle::Swing, 0.0f));
    }
}

TEST(UnitPoses, EachKindAttacksWithItsOwnArm) {
    // One state, 0.3 s into an attack, serves both calls, so only the style can make the poses
    // differ.
    AnimationState state = At(3.3f);
    state.attack = 3.0f;
    const FigurePose thrust = UnitPose::Evaluate(state, AttackStyle::Thrust, 0.0f);
    EXPECT_GT(thrust.offset.z, 0.0f);  // the lunge
    const FigurePose draw = UnitPose::Evaluate(state, AttackStyle::Draw, 0.0f);
    EXPECT_LT(draw.armLeft.x, -40.0f);  // the bow arm comes up
}

TEST(FigureRigging, ArmsFollowTheBodyAndLegsDoNot) {
    Model model;
    model.figure = true;
    model.joints = {glm::vec3(0.0f),  {0, 0.2f, 0},       {-0.05f, 0.2f, 0},
                    {0.05f, 0.2f, 0}, {-0.13f, 0.38f, 0}, {0.13f, 0.38f, 0}};
    FigurePose pose;
    pose.body.x = 90.0f;  // bent forward at the hips
    std::array<glm::mat4, kBoneCount> bones;
    FigureRig::Bones(glm::mat4(1.0f), model, pose, bones);
    // The shoulder is 0.38 - 0.2 = 0.18 above the hips; a 90 degree turn about x lays that height
    // along +z, giving y 0.2 and z 0.18.
    const glm::vec3 shoulder = glm::vec3(bones[kBoneArmRight] * glm::vec4(0.13f, 0.38f, 0.0f, 1.0f));
    EXPECT_NEAR(shoulder.y, 0.2f, 1e-5f);
    EXPECT_NEAR(shoulder.z, 0.18f, 1e-5f);
    // Had the leg turned with the body, the foot 0.2 below the hips would have swung up to y 0.2
    // instead of staying at 0.
    const glm::vec3 foot = glm::vec3(bones[kBoneLegLeft] * glm::vec4(-0.05f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(foot.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace client
