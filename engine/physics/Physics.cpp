/*
 * Holds the registered colliders and answers ray, sphere sweep and overlap queries by walking the
 * whole list. Casts normalise the direction and check the distances, filter by layer, drop
 * colliders whose bounding ball is out of reach, and only then ask for exact geometry. Both ray
 * queries go through CastOne and the sweep through SweepOne, while the overlap queries share
 * Touches and skip the bounding test.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/norm.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// NaN fails every comparison, so it counts as invalid too.
bool ValidDistance(float distance) {
    return distance >= 0.0f;
}

bool Selects(const Collider& collider, LayerMask mask) {
    // A layer outside 0-31 yields no bit, so its collider is not found even with kAllLayers.
    return (mask & LayerBit(collider.object().Layer())) != 0;
}

// Whether the path from the ray's origin over `length` comes within `inflate` of the collider's bounds.
bool MayReach(const Collider& collider, const Ray& ray, float length, float inflate) {
    const Collider::Bounds bounds = collider.WorldBounds();
    const glm::vec3 toCenter = bounds.center - ray.origin;
    // Finds the point of the path closest to the ball's centre; this needs a unit direction. With
    // the centre 10 straight ahead and length 4, along is 4 and 6 remain, so a reach of 5 rejects
    // the collider.
    const float along = std::clamp(glm::dot(toCenter, ray.direction), 0.0f, length);
    const float reach = bounds.radius + inflate;
    return glm::length2(toCenter - ray.direction * along) <= reach * reach;
}

template <class Visit>
void ForEachSelected(const std::vector<Ref<Collider>>& colliders, LayerMask mask, Visit&& visit) {
    // Visitors must not register or unregister colliders, as changing the vector would break this
    // loop. Refs that yield null are skipped.
    for (const Ref<Collider>& ref : colliders) {
        if (Collider* collider = ref.Get(); collider && Selects(*collider, mask)) visit(*collider);
    }
}
}  // namespace

void Physics::Register(Collider& collider) {
    colliders.emplace_back(collider);
}

void Physics::Unregister(Collider& collider) {
    // Matches by identity and keeps the order of the remaining entries, on which the order of
    // result lists rests.
    std::erase_if(colliders, [&collider](const Ref<Collider>& c) { return c.Get() == &collider; });
}

std::optional<Ray> Physics::Normalised(const Ray& ray) {
    const float length = glm::length(ray.direction);
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    return Ray{ray.origin, ray.direction / length};
}

std::optional<RaycastHit> Physics::CastOne(Collider& collider, const Ray& ray, float maxDistance) {
    if (!MayReach(collider, ray, maxDistance, 0.0f)) return std::nullopt;
    const std::optional<geometry::SurfaceHit> surface = collider.IntersectRay(ray, 0.0f);
    // The bounding test is only coarse: the ball may be in reach while the surface lies beyond
    // maxDistance.
    if (!surface || surface->distance > maxDistance) return std::nullopt;
    return RaycastHit{&collider, ray.At(surface->distance), surface->normal, surface->distance};
}

std::optional<RaycastHit> Physics::SweepOne(Collider& collider, const Ray& path, float radius,
                                            float maxDistance) {
    if (!MayReach(collider, path, maxDistance, radius)) return std::nullopt;
    // Contact at the start has to be settled first, because IntersectRay gives nothing for an
    // origin inside the grown shape and the collider would be lost.
    const glm::vec3 nearest = collider.ClosestPoint(path.origin);
    const glm::vec3 away = path.origin - nearest;
    if (glm::length2(away) <= radius * radius) {
        const float gap = glm::length(away);
        // With the centre in or on the solid there is no direction away from it, so the normal
        // faces back along the path instead of dividing by zero.
        const glm::vec3 normal = gap > 0.0f ? away / gap : -path.direction;
        return RaycastHit{&collider, nearest, normal, 0.0f};
    }
    const std::optional<geometry::SurfaceHit> surface = collider.IntersectRay(path, radius);
    if (!surface || surface->distance > maxDistance) return std::nullopt;
    // The centre meets the grown shape; the contact lies one radius back along its normal.
    const glm::vec3 contact = path.At(surface->distance) - surface->normal * radius;
    // The distance is the centre's travel, not the way to the contact: a sphere of radius 1
    // heading straight at a wall 5 away reports 4, with the contact at 5.
    return RaycastHit{&collider, contact, surface->normal, surface->distance};
}

bool Physics::Touches(const Collider& collider, glm::vec3 center, float radius) {
    // ClosestPoint returns the centre itself when it is inside, so a sphere wholly within a
    // collider touches it, even at radius 0.
    return glm::length2(collider.ClosestPoint(center) - center) <= radius * radius;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, LayerMask mask) const {
    const std::optional<Ray> unit = Normalised(ray);
    if (!unit || !ValidDistance(maxDistance)) return false;
    std::optional<RaycastHit> nearest;
    ForEachSelected(colliders, mask, [&](Collider& collider) {
        const std::optional<RaycastHit> candidate = CastOne(collider, *unit, maxDistance);
        // The strict comparison lets the earlier registered collider win a tie.
        if (candidate && (!nearest || candidate->distance < nearest->distance)) nearest = candidate;
    });
    // On a miss the caller's hit keeps its old contents, so check the return value before reading
    // it.
    if (nearest) hit = *nearest;
    return nearest.has_value();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) const {
    std::vector<RaycastHit> hits;
    const std::optional<Ray> unit = Normalised(ray);
    if (!unit || !ValidDistance(maxDistance)) return hits;
    ForEachSelected(colliders, mask, [&](Collider& collider) {
        if (const std::optional<RaycastHit> hit = CastOne(collider, *unit, maxDistance)) hits.push_back(*hit);
    });
    return hits;
}

std::vector<RaycastHit> Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                               float maxDistance, LayerMask mask) const {
    std::vector<RaycastHit> hits;
    const std::optional<Ray> path = Normalised(Ray{origin, direction});
    if (!path || !ValidDistance(maxDistance) || !ValidDistance(radius)) return hits;
    ForEachSelected(colliders, mask, [&](Collider& collider) {
        if (const std::optional<RaycastHit> hit = SweepOne(collider, *path, radius, maxDistance)) {
            hits.push_back(*hit);
        }
    });
    return hits;
}

bool Physics::CheckSphere(glm::vec3 center, float radius, LayerMask mask) const {
    if (!ValidDistance(radius)) return false;
    // Stops at the first touching collider, where OverlapSphere has to visit them all.
    return std::any_of(colliders.begin(), colliders.end(), [&](const Ref<Collider>& ref) {
        const Collider* collider = ref.Get();
        return collider && Selects(*collider, mask) && Touches(*collider, center, radius);
    });
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask) const {
    std::vector<Collider*> found;
    if (!ValidDistance(radius)) return found;
    ForEachSelected(colliders, mask, [&](Collider& collider) {
        if (Touches(collider, center, radius)) found.push_back(&collider);
    });
    return found;
}

}  // namespace engine
