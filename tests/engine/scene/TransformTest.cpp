#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

TEST(Transform, EulerRoundTrip) {
    const glm::vec3 angles(30, 45, 60);
    const glm::vec3 back = Transform::ToEuler(Transform::Euler(angles));
    EXPECT_NEAR(back.x, angles.x, 1e-3);
    EXPECT_NEAR(back.y, angles.y, 1e-3);
    EXPECT_NEAR(back.z, angles.z, 1e-3);
}

}  // namespace
}  // namespace engine
