/*
 * Takes the ball's centre and radius to world space and hands them to the shared geometry helpers.
 * Every query uses the same two values, so hits, nearest points and bounds agree.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

std::optional<geometry::SurfaceHit> SphereCollider::IntersectRay(const Ray& ray, float inflate) const {
    return geometry::RaySphere(ray, WorldCenter(), WorldRadius() + inflate);
}

glm::vec3 SphereCollider::ClosestPoint(glm::vec3 world) const {
    return geometry::ClosestPointOnBall(world, WorldCenter(), WorldRadius());
}

Collider::Bounds SphereCollider::WorldBounds() const {
    return {WorldCenter(), WorldRadius()};
}

glm::vec3 SphereCollider::WorldCenter() const {
    return transform().TransformPoint(center);
}

float SphereCollider::WorldRadius() const {
    // abs keeps a mirrored scale from shrinking the result: radius 0.5 with scale (1, -3, 2) gives
    // 1.5.
    const glm::vec3 scale = glm::abs(transform().LossyScale());
    return radius * glm::max(scale.x, glm::max(scale.y, scale.z));
}

}  // namespace engine
