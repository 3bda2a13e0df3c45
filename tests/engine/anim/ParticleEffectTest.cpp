/*
 * Checks how play and stop spread through a tree of effects and when an effect ends by itself. The
 * fixture builds burst above sparks and smoke, with embers below sparks, and Advance moves the
 * scene clock that durations are measured against.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A burst with two child effects, one on an inactive object, and a grandchild.
class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffect& Add(const char* name, Transform* parent) {
        return scene.CreateObject(name, parent).AddComponent<ParticleEffect>();
    }
    void Advance(float seconds) {
        // Steps of 0.125 are exact in floats, so 0.375 seconds is exactly three ticks.
        for (float t = 0.0f; t < seconds; t += 0.125f) scene.Tick(0.125f);
    }

    Scene scene;
    // Declaration order matters: each effect needs its parent, and all need the scene.
    ParticleEffect& root = Add("burst", nullptr);
    ParticleEffect& sparks = Add("sparks", &root.transform());
    ParticleEffect& smoke = Add("smoke", &root.transform());
    ParticleEffect& embers = Add("embers", &sparks.transform());
};

TEST_F(ParticleEffectTest, PlayReachesEveryEffectBelowUnlessToldNot) {
    smoke.object().SetActive(false);
    root.Play();
    for (ParticleEffect* effect : {&root, &sparks, &smoke, &embers}) {
        EXPECT_TRUE(effect->IsPlaying()) << effect->object().Name();
        EXPECT_EQ(effect->playCount, 1);
    }
    root.Stop(false);
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_TRUE(sparks.IsPlaying());
    // Stop without an argument takes embers along, but not smoke, which is a sibling.
    sparks.Stop();
    EXPECT_FALSE(embers.IsPlaying());
    EXPECT_TRUE(smoke.IsPlaying());

    sparks.Play(false);
    EXPECT_EQ(sparks.playCount, 2);
    EXPECT_EQ(embers.playCount, 1);
}

TEST_F(ParticleEffectTest, StopsAfterItsDurationUnlessLooping) {
    Advance(1.0f);
    sparks.duration = 0.5f;
    embers.loop = true;
    root.duration = 0.0f;
    root.Play();
    EXPECT_FLOAT_EQ(sparks.playStartTime, 1.0f);
    EXPECT_FALSE(root.IsPlaying()) << "no duration, no play";
    Advance(0.375f);
    EXPECT_TRUE(sparks.IsPlaying());
    // This tick brings the play time to 0.5, exactly the duration, which already counts as over.
    Advance(0.125f);
    EXPECT_FALSE(sparks.IsPlaying());
    Advance(10.0f);
    EXPECT_TRUE(embers.IsPlaying());
    sparks.Play();
    // The clock stands at 1.0 + 0.375 + 0.125 + 10.0 = 11.5.
    EXPECT_FLOAT_EQ(sparks.playStartTime, 11.5f) << "playing again restarts the clock";
}

}  // namespace
}  // namespace engine
