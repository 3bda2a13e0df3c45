#pragma once

#include <array>

#include <glm/glm.hpp>

namespace client {

// The camera's view as six planes, for skipping what cannot show.
class ViewVolume {
public:
    void Set(const glm::mat4& viewProjection);
    // False when a model's bounds (scaled about their centre by reach) are wholly outside the view.
    bool Sees(const glm::mat4& world, glm::vec3 boundsMin, glm::vec3 boundsMax, float reach) const;
    bool SeesSphere(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes{};  // inside where dot(plane, (p, 1)) >= 0
};

}  // namespace client
