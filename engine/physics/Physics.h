#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;

// Geometric queries over the scene's enabled colliders, which register themselves. Lists come in
// registration order. Queries normalise the direction they are given; a zero direction, a negative
// distance or a negative radius finds nothing.
class Physics {
public:
    // The nearest hit within maxDistance. A collider the ray starts inside is skipped, so a ray cast
    // from within one shape still finds what lies beyond it.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, LayerMask mask = kAllLayers) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask = kAllLayers) const;

    // Every collider the sphere touches while sweeping maxDistance along direction: distance is how
    // far the sphere's centre travelled at first contact, point the contact on the collider's
    // surface. Colliders already touching at the origin report distance 0 and their point nearest
    // the origin (the origin itself when it is inside them).
    std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                          float maxDistance, LayerMask mask = kAllLayers) const;

    bool CheckSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers) const;
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers) const;

    std::size_t ColliderCount() const { return colliders.size(); }

private:
    friend class Collider;

    void Register(Collider& collider);
    void Unregister(Collider& collider);

    static std::optional<Ray> Normalised(const Ray& ray);
    static std::optional<RaycastHit> CastOne(Collider& collider, const Ray& ray, float maxDistance);
    static std::optional<RaycastHit> SweepOne(Collider& collider, const Ray& path, float radius,
                                              float maxDistance);
    static bool Touches(const Collider& collider, glm::vec3 center, float radius);

    std::vector<Ref<Collider>> colliders;
};

}  // namespace engine
