#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round ends along one local axis; `height` spans cap to cap.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // local axis: 0 x, 1 y, 2 z

    std::optional<geometry::SurfaceHit> IntersectRay(const Ray& ray, float inflate) const override;
    glm::vec3 ClosestPoint(glm::vec3 world) const override;
    Bounds WorldBounds() const override;

    // The world-space core segment whose points lie WorldRadius() inside the surface.
    struct Segment {
        glm::vec3 a;
        glm::vec3 b;
    };
    Segment WorldSegment() const;
    float WorldRadius() const;

private:
    int Axis() const;
};

}  // namespace engine
