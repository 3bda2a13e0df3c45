/*
 * Reduces the capsule to a world-space core segment and a radius, and answers the ray,
 * nearest-point and bounds queries from those two. WorldSegment itself subtracts WorldRadius, so
 * both must use the same axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

std::optional<geometry::SurfaceHit> CapsuleCollider::IntersectRay(const Ray& ray, float inflate) const {
    const Segment core = WorldSegment();
    return geometry::RayCapsule(ray, core.a, core.b, WorldRadius() + inflate);
}

glm::vec3 CapsuleCollider::ClosestPoint(glm::vec3 world) const {
    const Segment core = WorldSegment();
    return geometry::ClosestPointOnBall(world, geometry::ClosestPointOnSegment(world, core.a, core.b),
                                        WorldRadius());
}

Collider::Bounds CapsuleCollider::WorldBounds() const {
    const Segment core = WorldSegment();
    return {(core.a + core.b) * 0.5f, glm::distance(core.a, core.b) * 0.5f + WorldRadius()};
}

CapsuleCollider::Segment CapsuleCollider::WorldSegment() const {
    const int axis = Axis();
    // With height 2, radius 0.5 and unit scale, halfCore is 1 - 0.5 = 0.5, and the caps end 1 from
    // the centre.
    const float axisScale = std::abs(transform().LossyScale()[axis]);
    // A capsule shorter than its width is a ball.
    const float halfCore = std::max(height * axisScale * 0.5f - WorldRadius(), 0.0f);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const glm::vec3 worldCenter = transform().TransformPoint(center);
    const glm::vec3 offset = transform().Rotation() * localAxis * halfCore;
    return {worldCenter - offset, worldCenter + offset};
}

float CapsuleCollider::WorldRadius() const {
    const int axis = Axis();
    const glm::vec3 scale = glm::abs(transform().LossyScale());
    // These are the two axes across the capsule: axis 1 gives 2 and 0. The larger scale wins,
    // keeping the cross-section round.
    return radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
}

int CapsuleCollider::Axis() const {
    // The result indexes vec3 components, so a direction of 7 becomes 2 and -1 becomes 0.
    return std::clamp(direction, 0, 2);
}

}  // namespace engine
