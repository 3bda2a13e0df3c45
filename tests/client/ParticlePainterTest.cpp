/*
 * Checks the quads painted for a particle effect at a chosen moment. The fixture owns a scene with
 * one effect and a quad buffer; tests start the effect with Play, paint it at times counted from
 * playStartTime, and look at the vertex count, colour and position.
 */
#include <gtest/gtest.h>

#include "client/render/ParticlePainter.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace client {
namespace {

class ParticleBursts : public ::testing::Test {
protected:
    // The effect lives in the scene, so the scene must be declared, and thus built, first.
    ParticleBursts() : effect(scene.CreateObject("Burst").AddComponent<engine::ParticleEffect>()) {
        effect.startColor = {0.9f, 0.3f, 0.2f, 1.0f};
        effect.duration = 0.5f;
    }

    // Returns the shared buffer, which the next call refills. Take values out before painting
    // again.
    const std::vector<QuadVertex>& Paint(float at) {
        quads.Clear();
        quads.Begin(QuadBuffer::Layer::World);
        ParticlePainter::Paint(effect, at, {}, quads);
        return quads.Vertices();
    }

    engine::Scene scene;
    engine::ParticleEffect& effect;
    QuadBuffer quads;
};

TEST_F(ParticleBursts, AOneShotBurstsInItsColourAndFadesOut) {
    effect.Play();
    const float start = effect.playStartTime;
    // Each puff is two triangles, six vertices.
    ASSERT_EQ(Paint(start + 0.05f).size(), 6u * ParticlePainter::kPuffs);
    const float early = Paint(start + 0.05f).front().colour.w;
    EXPECT_EQ(glm::vec3(Paint(start + 0.05f).front().colour), glm::vec3(effect.startColor));
    EXPECT_LT(Paint(start + 0.4f).front().colour.w, early);
    EXPECT_TRUE(Paint(start + 0.5f).empty());
}

TEST_F(ParticleBursts, TheSameMomentLooksTheSameAndANewPlayLooksNew) {
    effect.Play();
    const float at = effect.playStartTime + 0.2f;
    const glm::vec3 first = Paint(at).front().position;
    EXPECT_EQ(Paint(at).front().position, first);
    effect.Play();
    EXPECT_NE(Paint(at).front().position, first);
}

TEST_F(ParticleBursts, ALoopingEffectKeepsEmitting) {
    effect.loop = true;
    effect.Play();
    // 7.3 seconds is over 14 durations of 0.5.
    EXPECT_EQ(Paint(effect.playStartTime + 7.3f).size(), 6u * ParticlePainter::kPuffs);
}

}  // namespace
}  // namespace client
