/*
 * Finds where rays enter spheres, capsules, boxes and rounded boxes, and the nearest points on
 * segments and balls. Capsules and rounded boxes are put together from simpler parts, with
 * KeepNearest choosing the earliest entry. Each rejects an origin inside the whole shape before
 * trying its parts, because that origin may still be outside a single part. RaySphere needs a unit
 * direction, so callers normalise first.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/norm.hpp>
#include <limits>
#include <utility>

namespace engine::geometry {

namespace {
constexpr float kParallel = 1e-9f;

void KeepNearest(std::optional<SurfaceHit>& best, const std::optional<SurfaceHit>& candidate) {
    if (candidate && (!best || candidate->distance < best->distance)) best = candidate;
}

// The curved side of the cylinder a-b only; a capsule's caps are spheres.
std::optional<SurfaceHit> RayCylinderSide(const Ray& ray, glm::vec3 a, glm::vec3 b, float radius) {
    const glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    if (radius <= 0.0f || length <= 0.0f) return std::nullopt;
    const glm::vec3 along = axis / length;
    const glm::vec3 offset = ray.origin - a;
    const glm::vec3 directionAcross = ray.direction - glm::dot(ray.direction, along) * along;
    const glm::vec3 offsetAcross = offset - glm::dot(offset, along) * along;
    const float qa = glm::length2(directionAcross);
    // A ray parallel to the axis never crosses the curved side, and qa is the divisor below.
    if (qa < kParallel) return std::nullopt;
    // The quadratic is qa t² + 2 qb t + qc = 0; using half the middle coefficient cancels the
    // usual factors of 4 and 2.
    const float qb = glm::dot(offsetAcross, directionAcross);
    const float qc = glm::length2(offsetAcross) - radius * radius;
    const float discriminant = qb * qb - qa * qc;
    if (discriminant < 0.0f) return std::nullopt;
    // The smaller root is the entry. It is negative when the side lies behind the origin or the
    // origin is already within the cylinder.
    const float t = (-qb - std::sqrt(discriminant)) / qa;
    if (t < 0.0f) return std::nullopt;
    const float axial = glm::dot(offset + ray.direction * t, along);
    // The quadratic describes an endless cylinder, so entries beyond either end of a-b are dropped
    // here.
    if (axial < 0.0f || axial > length) return std::nullopt;
    return SurfaceHit{t, glm::normalize(offsetAcross + directionAcross * t)};
}

bool OutsideBox(glm::vec3 point, glm::vec3 halfExtents) {
    return glm::any(glm::greaterThan(glm::abs(point), halfExtents));
}

// On the grown box's surface, a point beyond the inner box on one axis only lies on a flat face.
bool OnFlatFace(glm::vec3 point, glm::vec3 halfExtents) {
    const glm::bvec3 beyond = glm::greaterThan(glm::abs(point), halfExtents);
    return int(beyond.x) + int(beyond.y) + int(beyond.z) <= 1;
}

// Where the ray meets the rounded box's edges and corners: a cylinder on each of the 12 edges and
// a sphere on each of the 8 corners.
std::optional<SurfaceHit> RayRoundedEdges(const Ray& ray, glm::vec3 h, float rounding) {
    std::optional<SurfaceHit> best;
    for (int k = 0; k < 3; ++k) {
        // k is the axis the edge runs along, i and j the two across it: k = 0 gives i = 1 and j =
        // 2. The sign pairs pick the four parallel edges.
        const int i = (k + 1) % 3;
        const int j = (k + 2) % 3;
        for (const float si : {-1.0f, 1.0f}) {
            for (const float sj : {-1.0f, 1.0f}) {
                glm::vec3 a(0.0f);
                a[i] = si * h[i];
                a[j] = sj * h[j];
                a[k] = -h[k];
                glm::vec3 b = a;
                b[k] = h[k];
                KeepNearest(best, RayCylinderSide(ray, a, b, rounding));
            }
        }
    }
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks one sign: corner 5, binary 101, is (+, -, +).
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        KeepNearest(best, RaySphere(ray, sign * h, rounding));
    }
    return best;
}
}  // namespace

std::optional<SurfaceHit> RaySphere(const Ray& ray, glm::vec3 center, float radius) {
    const glm::vec3 offset = ray.origin - center;
    const float b = glm::dot(offset, ray.direction);
    const float c = glm::length2(offset) - radius * radius;
    // Past this check c > 0 and b <= 0, so the root below cannot be negative. An origin 5 from the
    // centre, aimed at it with radius 1, has b = -5, c = 24, discriminant 1 and t = 4.
    if (radius <= 0.0f || c <= 0.0f || b > 0.0f) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(discriminant);
    return SurfaceHit{t, (offset + ray.direction * t) / radius};
}

std::optional<SurfaceHit> RayCapsule(const Ray& ray, glm::vec3 a, glm::vec3 b, float radius) {
    // An origin inside the capsule can be outside a cap sphere, which would then report a surface
    // buried within the capsule.
    if (glm::length2(ray.origin - ClosestPointOnSegment(ray.origin, a, b)) <= radius * radius) {
        return std::nullopt;
    }
    std::optional<SurfaceHit> best = RayCylinderSide(ray, a, b, radius);
    KeepNearest(best, RaySphere(ray, a, radius));
    KeepNearest(best, RaySphere(ray, b, radius));
    return best;
}

std::optional<SurfaceHit> RayBox(const Ray& ray, glm::vec3 halfExtents) {
    if (!OutsideBox(ray.origin, halfExtents)) return std::nullopt;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        const float h = halfExtents[axis];
        // Along this axis the ray stays between the two faces or outside them for good, and
        // dividing by d would be meaningless.
        if (std::abs(d) < kParallel) {
            if (std::abs(o) > h) return std::nullopt;
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        if (near > far) std::swap(near, far);
        // The ray is inside only once it has passed the near face on every axis, so the latest one
        // is the entry. With half extents 1, origin (-3, 0, 0) and direction +x, enter is 2, exit
        // is 4 and the normal is -x.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // enter > exit means the ray leaves one pair of faces before reaching another; a negative
    // enter puts the box behind it.
    if (enter > exit || enter < 0.0f) return std::nullopt;
    glm::vec3 normal(0.0f);
    normal[enterAxis] = ray.direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return SurfaceHit{enter, normal};
}

std::optional<SurfaceHit> RayRoundedBox(const Ray& ray, glm::vec3 halfExtents, float rounding) {
    if (rounding <= 0.0f) return RayBox(ray, halfExtents);
    const glm::vec3 inner = glm::clamp(ray.origin, -halfExtents, halfExtents);
    // The rounded box is every point within rounding of the plain box, so the distance to the
    // clamped point decides whether the origin is inside.
    if (glm::length2(ray.origin - inner) <= rounding * rounding) return std::nullopt;
    // The rounded box lies inside the box grown square; entering that through a flat face is exact.
    const std::optional<SurfaceHit> grown = RayBox(ray, halfExtents + rounding);
    if (!grown) return std::nullopt;
    if (OnFlatFace(ray.At(grown->distance), halfExtents)) return grown;
    // The ray entered the square box near an edge or corner that the rounded shape does not fill,
    // yet it may still meet a round part or a flat face further on.
    std::optional<SurfaceHit> best = RayRoundedEdges(ray, halfExtents, rounding);
    for (int axis = 0; axis < 3; ++axis) {
        // The three slabs supply the flat faces. Each lies within the rounded box, so its other
        // sides cannot be met before the true surface.
        glm::vec3 slab = halfExtents;
        slab[axis] += rounding;
        KeepNearest(best, RayBox(ray, slab));
    }
    return best;
}

glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::length2(ab);
    // A segment of no length, as a ball-shaped capsule has, would divide zero by zero.
    if (lengthSquared <= 0.0f) return a;
    return a + ab * glm::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
}

glm::vec3 ClosestPointOnBall(glm::vec3 point, glm::vec3 center, float radius) {
    const glm::vec3 offset = point - center;
    const float distance = glm::length(offset);
    // A point exactly at the centre returns here too, which keeps the division below away from
    // zero.
    if (distance <= radius) return point;
    return center + offset * (radius / distance);
}

}  // namespace engine::geometry
