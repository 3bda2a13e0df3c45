#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around `center`; a stretched object keeps it round, sized by its largest scale axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::optional<geometry::SurfaceHit> IntersectRay(const Ray& ray, float inflate) const override;
    glm::vec3 ClosestPoint(glm::vec3 world) const override;
    Bounds WorldBounds() const override;

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;
};

}  // namespace engine
