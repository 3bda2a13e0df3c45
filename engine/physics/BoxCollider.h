#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned with the object and scaled per axis.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    std::optional<geometry::SurfaceHit> IntersectRay(const Ray& ray, float inflate) const override;
    glm::vec3 ClosestPoint(glm::vec3 world) const override;
    Bounds WorldBounds() const override;

    glm::vec3 WorldHalfExtents() const;
};

}  // namespace engine
