/*
 * Pairs the expected distance, point and normal of a hit with a check that compares them and
 * leaves the collider to the caller.
 */
#pragma once

#include "ExpectNear.h"
#include "engine/physics/RaycastHit.h"

namespace engine::test {

struct ExpectedHit {
    float distance;
    glm::vec3 point;
    glm::vec3 normal;
};

inline void ExpectHit(const RaycastHit& hit, const ExpectedHit& expected) {
    EXPECT_NEAR(hit.distance, expected.distance, 1e-4f);
    ExpectNear(hit.point, expected.point);
    ExpectNear(hit.normal, expected.normal);
}

}  // namespace engine::test
