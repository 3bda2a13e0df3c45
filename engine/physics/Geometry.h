#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"

// Ray tests against solid shapes in the frame they are given in. A ray that starts inside (or on)
// a shape does not hit it: from inside a convex shape there is no surface to enter.
namespace engine::geometry {

struct SurfaceHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};  // outward, unit length
};

std::optional<SurfaceHit> RaySphere(const Ray& ray, glm::vec3 center, float radius);
// The capsule around segment a-b.
std::optional<SurfaceHit> RayCapsule(const Ray& ray, glm::vec3 a, glm::vec3 b, float radius);
// A box centred on the origin, axis aligned, in the ray's frame.
std::optional<SurfaceHit> RayBox(const Ray& ray, glm::vec3 halfExtents);
// That box grown by `rounding` in every direction (its Minkowski sum with a sphere): what a swept
// sphere's centre meets.
std::optional<SurfaceHit> RayRoundedBox(const Ray& ray, glm::vec3 halfExtents, float rounding);

glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b);
// The point of the solid ball nearest to `point`: itself when inside.
glm::vec3 ClosestPointOnBall(glm::vec3 point, glm::vec3 center, float radius);

}  // namespace engine::geometry
