#pragma once

#include <glm/glm.hpp>

namespace client {

// What a quad shows; each maps to the cheapest program that can draw it.
enum class QuadShape { Solid, Rounded, Disc, Glyph, Picture };

// One vertex of the quad batch. local runs over [-half, half] across the quad, in whatever units
// the shape's corner radius and softness use; the shape program measures the shape there. A glyph
// with a rim keeps the rim's colour in local and half, and the rim's width in atlas units in shape.x.
struct QuadVertex {
    glm::vec3 position{0.0f};
    glm::vec2 local{0.0f};
    glm::vec2 half{1.0f};
    glm::vec4 colour{1.0f};
    glm::vec2 shape{0.0f};  // corner radius, softness
    glm::vec2 uv{0.0f};     // glyph or portrait atlas
};

}  // namespace client
