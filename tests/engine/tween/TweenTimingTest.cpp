/*
 * Pins down the frame on which each stage of a tween happens: the first movement, the end of the
 * delay, the capture of the start value, the callbacks and the completion. Tests tick to a known
 * frame and compare positions or a journal of callbacks, often checking one frame early as well. A
 * tween is first stepped in the frame after the one that created it, and the expected frames count
 * from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/physics/ExpectNear.h"
#include "tests/engine/tween/TweenScene.h"
#include "testsupport/Frames.h"

namespace engine::test {
namespace {

const float kStep = testsupport::DefaultStep();

struct Timing {
    float delay;
    float duration;
    int completionFrame;  // counted from the frame the tween was created in
};

class TweenCompletion : public TweenScene, public ::testing::WithParamInterface<Timing> {};

TEST_P(TweenCompletion, EndsExactlyWhenDelayPlusDurationHavePassed) {
    const Timing timing = GetParam();
    const glm::vec3 end(3.3f, -1.1f, 0.7f);
    std::int64_t completedAt = -1;
    glm::vec3 seenAtCompletion(0.0f);
    Tick(5);  // not at frame 0, so that creation frames count
    const std::int64_t created = Frame();
    Tweens::MoveTo(transform, end, timing.duration).SetDelay(timing.delay).OnComplete([&] {
        completedAt = Frame();
        seenAtCompletion = transform.Position();
    });

    // One frame before the end nothing may have completed. For a case that completes after 1 frame
    // this ticks zero times.
    Tick(timing.completionFrame - 1);
    EXPECT_EQ(completedAt, -1) << "one frame early";
    EXPECT_NE(transform.Position(), end);
    Tick();
    EXPECT_EQ(completedAt, created + timing.completionFrame);
    EXPECT_EQ(seenAtCompletion, end) << "the exact end value is set before OnComplete";
    EXPECT_EQ(Running(), 0u);
}

// Delay and duration add up before they become frames: 0.15 + 0.4 s is 0.55 s, or 66 frames at 120
// a second. Zero for both still takes one frame.
INSTANTIATE_TEST_SUITE_P(DelayAndDuration, TweenCompletion,
                         ::testing::Values(Timing{0.0f, 0.0f, 1}, Timing{0.0f, kStep, 1},
                                           Timing{0.0f, 0.5f, 60}, Timing{0.15f, 0.4f, 66},
                                           Timing{0.25f, 0.0f, 30}, Timing{0.1f, 0.7f, 96},
                                           Timing{0.0f, 2.0f, 240}));

class TweenTiming : public TweenScene {};

TEST_F(TweenTiming, MidpointFollowsTheEase) {
    SceneObject& other = scene.CreateObject("other");
    Tweens::MoveTo(transform, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::MoveTo(other.transform(), glm::vec3(10, 0, 0), 1.0f);  // default OutQuad
    Tick(60);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
    // OutQuad is three quarters of the way at half time, hence 7.5 of 10.
    EXPECT_NEAR(other.transform().Position().x, 7.5f, 1e-3f);
}

// Starts a tween from Update, the way game code does.
class StartsTweenInUpdate : public Component {
public:
    bool started = false;

protected:
    void Update() override {
        // Update runs every frame, so without this flag a new tween would start each time.
        if (started) return;
        started = true;
        Tweens::MoveTo(transform(), glm::vec3(1, 0, 0), 10.0f * kStep).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTiming, TweenCreatedDuringAFrameFirstMovesInTheNextOne) {
    mover.AddComponent<StartsTweenInUpdate>();
    Tick();  // its first Update creates the tween
    EXPECT_EQ(transform.Position().x, 0.0f);
    Tick();
    // A linear move of 1 unit over ten steps covers 0.1 in its first step.
    EXPECT_NEAR(transform.Position().x, 0.1f, 1e-5f);
}

// Both tweens are created at the origin. The second reads its start only once its delay is over,
// when the first has reached x = 4, so halfway it stands at (4, 4, 0). Had it read the start on
// creation, x would be 2 there.
TEST_F(TweenTiming, StartValueIsCapturedAfterTheDelaySoTweensChain) {
    Tweens::MoveTo(transform, glm::vec3(4, 0, 0), 0.5f);
    Tweens::MoveTo(transform, glm::vec3(4, 8, 0), 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Tick(60);
    ExpectNear(transform.Position(), {4, 0, 0});
    Tick(30);
    ExpectNear(transform.Position(), {4, 4, 0});
    Tick(30);
    EXPECT_EQ(transform.Position(), glm::vec3(4, 8, 0));
}

// The delay ends at frame 1, where the start callback and a first update both run. Two steps of
// duration follow, so the last update and the completion share frame 3, in that order.
TEST_F(TweenTiming, CallbacksRunStartUpdatesThenComplete) {
    std::vector<std::string> journal;
    auto note = [&](const char* what) {
        return [&journal, what, this] { journal.push_back(what + std::to_string(Frame())); };
    };
    Tweens::MoveTo(transform, glm::vec3(1), 2.0f * kStep)
        .SetDelay(kStep)
        .OnStart(note("start@"))
        .OnUpdate(note("update@"))
        .OnComplete(note("complete@"));
    Tick(5);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start@1", "update@1", "update@2", "update@3", "complete@3"}));
}

// A tween without duration must not skip callbacks, since callers may depend on any of the three.
TEST_F(TweenTiming, ZeroDurationRunsEveryCallbackInItsFirstStep) {
    std::vector<std::string> journal;
    Tweens::ScaleTo(transform, 2.0f, 0.0f)
        .OnStart([&] { journal.push_back("start"); })
        .OnUpdate([&] { journal.push_back("update"); })
        .OnComplete([&] { journal.push_back("complete"); });
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "update", "complete"}));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f));
}

}  // namespace
}  // namespace engine::test
