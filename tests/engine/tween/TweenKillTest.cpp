/*
 * Checks what ending a tween early does to its value, its callbacks and its handle. A plain kill
 * freezes the value and stays silent, whereas a completing kill jumps to the end value and raises
 * OnComplete once. Kills are aimed at a handle, a component or a whole scene object, and are also
 * made from inside callbacks. The last tests cover targets that are destroyed and handles that
 * outlive their scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/engine/physics/ExpectNear.h"
#include "tests/engine/tween/TweenScene.h"

namespace engine::test {
namespace {

class TweenKill : public TweenScene {
protected:
    // A linear move from the origin to x = 10 over one second, counting its callbacks.
    Tween StartMove() {
        return Tweens::MoveTo(transform, glm::vec3(10, 0, 0), 1.0f)
            .SetEase(Ease::Linear)
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completions; });
    }

    int updates = 0;
    int completions = 0;
};

TEST_F(TweenKill, WithoutCompletingLeavesTheValueAndCallsNothing) {
    StartMove();
    Tick(30);
    const int updatesBefore = updates;
    EXPECT_EQ(Tweens::Kill(mover), 1);
    Tick(200);
    // 30 frames are a quarter of the one-second move, so x stays at 2.5 however long the scene
    // runs on.
    EXPECT_NEAR(transform.Position().x, 2.5f, 1e-4f);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tweens::IsTweening(mover));
}

TEST_F(TweenKill, CompletingSetsTheEndValueAndCallsOnCompleteOnce) {
    Tween move = StartMove();
    Tick(30);
    move.Kill(true);
    EXPECT_EQ(transform.Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    Tick(200);
    move.Kill(true);  // finished: nothing happens
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenKill, CompletingDuringTheDelayStillReachesTheRelativeEnd) {
    transform.SetPosition({1, 1, 1});
    // Ten ticks are well inside the one-second delay, so the tween has not begun to move when it
    // is killed. The end must still be worked out from the position: (1,1,1) plus (2,0,0) gives
    // (3,1,1).
    Tweens::MoveTo(transform, glm::vec3(2, 0, 0), 0.5f).SetRelative().SetDelay(1.0f);
    Tick(10);
    Tweens::Kill(mover, true);
    EXPECT_EQ(transform.Position(), glm::vec3(3, 1, 1));
}

TEST_F(TweenKill, SceneObjectTakesItsComponentsTweensButNotOtherObjects) {
    Image& image = mover.AddComponent<Image>();
    SceneObject& other = scene.CreateObject("other");
    Tweens::FillTo(image, 0.0f, 1.0f);
    Tweens::ScaleTo(transform, 3.0f, 1.0f);
    Tweens::ScaleTo(other.transform(), 3.0f, 1.0f);
    Tick();
    EXPECT_TRUE(Tweens::IsTweening(image));
    EXPECT_EQ(Tweens::Kill(image), 1) << "a component only takes its own";
    EXPECT_TRUE(Tweens::IsTweening(mover));
    Tweens::FillTo(image, 0.0f, 1.0f);
    // Two are counted, the scale tween on the mover's transform and the new fill tween on its
    // image; the other object's tween is left out.
    EXPECT_EQ(Tweens::Kill(mover), 2);
    EXPECT_FALSE(Tweens::IsTweening(image));
    EXPECT_TRUE(Tweens::IsTweening(other));
}

TEST_F(TweenKill, EndlessTweenCompletesAtTheEndOfItsCurrentLoop) {
    struct Case {
        Loop type;
        int frames;  // into the endless tween of 0.5 s loops
        float expectedX;
    };
    // A loop lasts 60 frames, so frame 80 is in the second loop and 130 in the third. The second
    // Yoyo loop runs backwards and ends at 0, the third forwards to 10, and the third Incremental
    // loop ends at 3 * 10 = 30.
    for (const Case c : {Case{Loop::Restart, 130, 10.0f}, Case{Loop::Yoyo, 80, 0.0f},
                         Case{Loop::Yoyo, 130, 10.0f}, Case{Loop::Incremental, 130, 30.0f}}) {
        // The previous case left the object at its end value, and MoveTo starts from wherever the
        // object stands.
        transform.SetPosition(glm::vec3(0.0f));
        Tween spin = Tweens::MoveTo(transform, glm::vec3(10, 0, 0), 0.5f).SetLoops(-1, c.type);
        Tick(c.frames);
        spin.Kill(true);
        EXPECT_FLOAT_EQ(transform.Position().x, c.expectedX)
            << static_cast<int>(c.type) << " after " << c.frames;
    }
}

TEST_F(TweenKill, KillingFromInsideCallbacksIsSafe) {
    SceneObject& other = scene.CreateObject("other");
    Tween follower;
    int otherCompletions = 0;
    Tween first = StartMove();
    // This replaces the OnComplete set by StartMove, so the callback counts the completion itself
    // and the total stays 1.
    first.OnComplete([&] {
        ++completions;
        first.Kill(true);                                // itself, already complete: a no-op
        Tweens::Kill(other.transform().Object(), true);  // another, mid-flight
        follower = Tweens::MoveTo(transform, glm::vec3(0, 5, 0), 0.5f);
    });
    // Needs five seconds by itself, so it can only stand at its end after one second because the
    // callback above completed it.
    Tweens::MoveTo(other.transform(), glm::vec3(0, 0, 7), 5.0f).OnComplete([&] { ++otherCompletions; });
    Tween stopper = Tweens::ScaleTo(other.transform(), 2.0f, 1.0f);
    // Kills itself without completing in the middle of its own update, so the scale must not reach
    // 2.
    stopper.OnUpdate([&] { stopper.Kill(); });

    Tick(120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(other.transform().Position(), glm::vec3(0, 0, 7));
    EXPECT_EQ(transform.Position(), glm::vec3(10, 0, 0))
        << "the tween made in OnComplete waits for the next frame";
    EXPECT_NE(other.transform().LocalScale(), glm::vec3(2.0f));
    // The follower lasts 0.5 s, which is 60 frames counted from the frame after the one that
    // created it.
    Tick(60);
    EXPECT_EQ(transform.Position(), glm::vec3(0, 5, 0));
    EXPECT_FALSE(follower.IsActive());
}

TEST_F(TweenKill, CompletingAChainThatRestartsItselfEnds) {
    std::function<void()> again;
    int rounds = 0;
    again = [&] {
        ++rounds;
        Tweens::ScaleTo(transform, 2.0f, 1.0f).OnComplete(again);
    };
    Tweens::ScaleTo(transform, 2.0f, 1.0f).OnComplete(again);
    Tick();
    // The kill takes the tweens that exist when it begins. If it also took the one started by
    // OnComplete, each completion would feed the next and the call would not return.
    EXPECT_EQ(Tweens::Kill(mover, true), 1);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(Tweens::IsTweening(mover)) << "the tween its OnComplete started lives on";
}

TEST_F(TweenKill, DestroyedTargetDiesSilently) {
    Image& image = scene.CreateObject("icon").AddComponent<Image>();
    int calls = 0;
    auto count = [&] { ++calls; };
    Tweens::MoveTo(transform, glm::vec3(5), 0.5f).OnUpdate(count).OnComplete(count);
    Tweens::Float(image, 0, 1, 0.5f, [&](float) { ++calls; }).OnComplete(count);
    // Still in its 24-frame delay when the target goes, so OnStart must not be raised later
    // either.
    Tweens::ColorTo(image, glm::vec4(0), 0.5f).SetDelay(0.2f).OnStart(count);
    scene.Destroy(mover);
    scene.Destroy(image);
    Tick();  // the objects go at the end of this frame
    // Updates may still be raised in the frame of the destruction, so counting starts afresh after
    // it. The 100 frames that follow outlast all three tweens, the delayed one included.
    calls = 0;
    Tick(100);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Running(), 0u);
}

TEST(TweenHandle, OutlivesItsScene) {
    Tween kept;
    {
        Scene scene;
        kept = Tweens::ScaleTo(scene.CreateObject("a").transform(), 2.0f, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    // On a handle whose tween is gone the setters still return something to chain on, and
    // Kill(true) has nothing to complete.
    kept.SetDelay(1.0f).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(kept.IsActive());
    // A handle that never had a tween must take the same calls.
    EXPECT_FALSE(Tween().SetEase(Ease::InBack).IsActive());
}

}  // namespace
}  // namespace engine::test
