/*
 * Answers the physics queries for a turned box by moving the ray or point into the box's own
 * unrotated, centred frame, solving there and rotating the result back. The half extents already
 * carry the scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

std::optional<geometry::SurfaceHit> BoxCollider::IntersectRay(const Ray& ray, float inflate) const {
    // Rotation only: the box's extents carry the scale, so distances stay world distances.
    const glm::quat rotation = transform().Rotation();
    const glm::quat toLocal = glm::conjugate(rotation);
    const glm::vec3 worldCenter = transform().TransformPoint(center);
    const Ray local{toLocal * (ray.origin - worldCenter), toLocal * ray.direction};
    std::optional<geometry::SurfaceHit> hit = geometry::RayRoundedBox(local, WorldHalfExtents(), inflate);
    if (hit) hit->normal = rotation * hit->normal;
    return hit;
}

glm::vec3 BoxCollider::ClosestPoint(glm::vec3 world) const {
    const glm::quat rotation = transform().Rotation();
    const glm::vec3 worldCenter = transform().TransformPoint(center);
    const glm::vec3 h = WorldHalfExtents();
    const glm::vec3 local = glm::conjugate(rotation) * (world - worldCenter);
    return worldCenter + rotation * glm::clamp(local, -h, h);
}

Collider::Bounds BoxCollider::WorldBounds() const {
    // Half the diagonal reaches the corners, so the ball holds the box at any rotation: half
    // extents (1, 2, 2) give radius 3.
    return {transform().TransformPoint(center), glm::length(WorldHalfExtents())};
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    // Without abs a mirrored scale would give negative extents and reverse the -h to h clamp
    // range.
    return glm::abs(size * transform().LossyScale()) * 0.5f;
}

}  // namespace engine
