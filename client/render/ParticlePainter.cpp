/*
 * Turns a particle effect into quads straight from the clock: no puff is stored, since its place,
 * size and opacity follow from a seed and an age. Paint and PaintFlat choose the origin, the
 * spread matrix and the facing, then PaintPuffs works out seed and age per puff and asks Burst or
 * Sparkle for the rest.
 */
#include "client/render/ParticlePainter.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Transform.h"

namespace client {

namespace {

// Distances are in units and times in seconds, before the spread and facing scale them.
constexpr float kSpeed = 1.1f;
constexpr float kRise = 1.3f;
constexpr float kGravity = 2.5f;
constexpr float kSize = 0.16f;
constexpr float kSparkleSize = 0.1f;
constexpr float kSparkleSpread = 1.1f;
constexpr float kSparkleRise = 0.7f;

}  // namespace

float ParticlePainter::Random01(std::uint32_t seed) {
    // An integer hash (lowbias32): cheap, and no visible pattern between neighbouring seeds.
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    // The top 24 bits fit a float exactly, so the result stays below 1. Seed 0 hashes to 0.
    return static_cast<float>(seed >> 8) / static_cast<float>(1U << 24);
}

// Multiplying the seed by 4 and adding a different number gives each property its own hash. The
// square root spreads puffs evenly over the disc's area instead of crowding its middle.
glm::vec4 ParticlePainter::Sparkle(std::uint32_t seed, float age, float life, float& size) {
    const float angle = glm::two_pi<float>() * Random01(seed * 4U + 1U);
    const float reach = kSparkleSpread * std::sqrt(Random01(seed * 4U + 2U));
    const float u = glm::clamp(age / life, 0.0f, 1.0f);
    size = kSparkleSize * (0.6f + 0.8f * Random01(seed * 4U + 3U));
    // Fades in and out, so a loop has no visible restart.
    return {std::cos(angle) * reach, kSparkleRise * age, std::sin(angle) * reach,
            std::sin(glm::pi<float>() * u)};
}

// A throw under gravity: a rise close to 1.3 peaks after about 0.52 seconds, some 0.34 units up.
// Halfway through its life a puff has three quarters of its starting size and a quarter of its
// opacity.
glm::vec4 ParticlePainter::Burst(std::uint32_t seed, float age, float life, float& size) {
    const float angle = glm::two_pi<float>() * Random01(seed * 4U + 1U);
    const float speed = kSpeed * (0.4f + 0.6f * Random01(seed * 4U + 2U));
    const float rise = kRise * (0.5f + 0.5f * Random01(seed * 4U + 3U));
    const glm::vec3 offset(std::cos(angle) * speed * age, rise * age - 0.5f * kGravity * age * age,
                           std::sin(angle) * speed * age);
    const float u = glm::clamp(age / life, 0.0f, 1.0f);
    size = kSize * (0.7f + 0.6f * Random01(seed * 4U)) * (1.0f - 0.5f * u);
    return {offset, (1.0f - u) * (1.0f - u)};
}

void ParticlePainter::Paint(const engine::ParticleEffect& effect, float now, const Billboard& camera,
                            QuadBuffer& out) {
    PaintPuffs(effect, now, effect.transform().Position(), glm::mat3(1.0f), camera, out);
}

void ParticlePainter::PaintFlat(const engine::ParticleEffect& effect, float now, glm::vec3 origin, float unit,
                                QuadBuffer& out) {
    // Flattened onto the canvas: the burst's depth is dropped.
    const glm::mat3 spread(glm::vec3(unit, 0.0f, 0.0f), glm::vec3(0.0f, unit, 0.0f), glm::vec3(0.0f));
    // Facing carries the unit too, so a size of 0.16 at 50 pixels per unit reaches 8 pixels from
    // the puff's centre.
    PaintPuffs(effect, now, origin, spread, {{unit, 0.0f, 0.0f}, {0.0f, unit, 0.0f}}, out);
}

void ParticlePainter::PaintPuffs(const engine::ParticleEffect& effect, float now, glm::vec3 origin,
                                 const glm::mat3& spread, const Billboard& facing, QuadBuffer& out) {
    // The fallback also keeps the divisions by life away from zero.
    const float life = effect.duration > 0.0f ? effect.duration : 0.5f;
    const float since = now - effect.playStartTime;
    const auto play = static_cast<std::uint32_t>(effect.playCount);
    for (int i = 0; i < kPuffs; ++i) {
        float age = since;
        // The step of 131 exceeds kPuffs, so successive plays use separate seeds: play 2 has 262
        // to 273.
        std::uint32_t seed = play * 131U + static_cast<std::uint32_t>(i);
        if (effect.loop) {
            // Staggered births; each new life of a puff takes a new direction.
            const float t = since + life * static_cast<float>(i) / kPuffs;
            // With a life of 2 seconds puff 3 runs 0.5 ahead: 1.8 seconds in, t is 2.3, so it is
            // in cycle 1 at age 0.3.
            const float cycle = std::floor(t / life);
            age = t - cycle * life;
            seed += static_cast<std::uint32_t>(cycle) * 7919U;
        }
        // A one-shot shows nothing before its start or once its life is over.
        if (age < 0.0f || age >= life) continue;
        float size = 0.0f;
        const glm::vec4 puff = effect.loop ? Sparkle(seed, age, life, size) : Burst(seed, age, life, size);
        const glm::vec3 centre = origin + spread * glm::vec3(puff);
        const glm::vec3 r = facing.right * size;
        const glm::vec3 u = facing.up * size;
        glm::vec4 colour = effect.startColor;
        colour.w *= puff.w;
        // The half size is 1 whatever the puff's real size, so the softness of 0.6 is a share of
        // its radius.
        out.Quad({centre - r - u, centre + r - u, centre + r + u, centre - r + u}, colour, QuadShape::Disc,
                 glm::vec2(1.0f), 0.0f, 0.6f);
    }
}

}  // namespace client
