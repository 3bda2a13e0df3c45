#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "client/render/QuadBuffer.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace client {

// Draws a playing particle effect as soft camera-facing puffs in its start colour: a one-shot throws
// a burst out once over its duration; a looping effect (a turn marker, running dust) keeps sparkles
// rising around it. Where the puffs go is hashed from the effect's play count, so a burst looks the
// same on every frame of it.
class ParticlePainter {
public:
    static constexpr int kPuffs = 12;

    struct Billboard {
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
    };

    static void Paint(const engine::ParticleEffect& effect, float now, const Billboard& camera,
                      QuadBuffer& out);
    // The same on a flat UI canvas: puffs around origin in the canvas's plane, one unit of their
    // spread being `unit` canvas pixels; depth is left out.
    static void PaintFlat(const engine::ParticleEffect& effect, float now, glm::vec3 origin, float unit,
                          QuadBuffer& out);
    // A puff's offset and opacity at `age` seconds of a life of `life` seconds, and its size.
    static glm::vec4 Burst(std::uint32_t seed, float age, float life, float& size);
    static glm::vec4 Sparkle(std::uint32_t seed, float age, float life, float& size);
    static float Random01(std::uint32_t seed);

private:
    // Each puff at origin + spread * its offset, a quad along facing.
    static void PaintPuffs(const engine::ParticleEffect& effect, float now, glm::vec3 origin,
                           const glm::mat3& spread, const Billboard& facing, QuadBuffer& out);
};

}  // namespace client
