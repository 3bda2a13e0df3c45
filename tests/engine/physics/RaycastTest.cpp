/*
 * Checks raycasts against boxes, spheres and capsules, first one shape at a time and then with
 * several in a scene. The parameterised test builds a case's collider in a new scene, runs both
 * Raycast and RaycastAll, and requires them to agree with each other and with hand-computed
 * geometry. The scene tests cover what a single shape cannot show: the nearest hit, registration
 * order, rays that start inside a collider, and layer masks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ColliderFactory.h"
#include "ExpectedHit.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

using test::Box;
using test::Capsule;
using test::ChildBox;
using test::ExpectedHit;
using test::ExpectHit;
using test::MakeCollider;
using test::Sphere;

constexpr float kHalfRoot2 = 0.70710678f;
const glm::vec3 kForward{0, 0, 1};
const glm::vec3 kDown{0, -1, 0};

struct RayCase {
    std::string name;
    MakeCollider make;
    Ray ray;
    float maxDistance = 100.0f;
    // Empty means that the ray must find nothing.
    std::optional<ExpectedHit> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// RayCase. Failures then show the case name instead of raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastShape : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastShape, FindsTheEntryPointAndNormal) {
    const RayCase& c = GetParam();
    Scene scene;
    Collider& collider = c.make(scene);

    RaycastHit hit;
    const bool found = scene.physics().Raycast(c.ray, c.maxDistance, hit);
    const std::vector<RaycastHit> all = scene.physics().RaycastAll(c.ray, c.maxDistance);

    // Fatal checks, because the lines below read the expected hit and the first element of the
    // list.
    ASSERT_EQ(found, c.expected.has_value());
    ASSERT_EQ(all.size(), found ? 1u : 0u);
    if (!found) return;
    EXPECT_EQ(hit.collider, &collider);
    ExpectHit(hit, *c.expected);
    EXPECT_EQ(all[0].collider, &collider);
    EXPECT_NEAR(all[0].distance, hit.distance, 1e-6f);
}

// Unit shapes sit at z = 5 unless a case says otherwise; rays go along +z from the origin.
const MakeCollider kBoxAhead = Box({{0, 0, 5}});
// With the default radius 0.5 and height 2 it reaches from y = -1 to 1, and its caps are centred
// at y = -0.5 and 0.5.
const MakeCollider kCapsuleAhead = Capsule({{0, 0, 5}});

// Scale acts per shape. A sphere takes the largest axis: scale 3 gives radius 1.5 and a hit at
// 3.5. A capsule takes its height from its own axis and its radius from the larger of the others:
// scale (2, 3, 1) along x gives half length 2, radius 1.5 and cap centres at x = 0.5 and -0.5, so
// at x = 1.7 the surface is at y = sqrt(1.5^2 - 1.2^2) = 0.9. Distances are in world units even
// for a direction of length 2, the maximum distance is inclusive, and a ray that starts inside a
// shape does not hit it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShape,
    ::testing::ValuesIn(std::vector<RayCase>{
        {"BoxFrontFace", kBoxAhead, {{0, 0, 0}, kForward}, 100, ExpectedHit{4.5f, {0, 0, 4.5f}, {0, 0, -1}}},
        {"BoxTopFace",
         kBoxAhead,
         {{0.2f, 10, 5.1f}, kDown},
         100,
         ExpectedHit{9.5f, {0.2f, 0.5f, 5.1f}, {0, 1, 0}}},
        {"BoxTurned45AboutY",
         Box({{0, 0, 5}, {0, 45, 0}}),
         {{0.2f, 0, 0}, kForward},
         100,
         ExpectedHit{4.492893f, {0.2f, 0, 4.492893f}, {kHalfRoot2, 0, -kHalfRoot2}}},
        {"BoxScaledPerAxis",
         Box({{0, 0, 10}, {}, {2, 1, 4}}),
         {{0.9f, 0, 0}, kForward},
         100,
         ExpectedHit{8, {0.9f, 0, 8}, {0, 0, -1}}},
        {"BoxScaledThinOnY", Box({{0, 0, 10}, {}, {2, 1, 4}}), {{0, 0.6f, 0}, kForward}, 100, std::nullopt},
        {"BoxNegativeScale",
         Box({{0, 0, 10}, {}, {-2, 1, -4}}),
         {{0.9f, 0, 0}, kForward},
         100,
         ExpectedHit{8, {0.9f, 0, 8}, {0, 0, -1}}},
        {"BoxCenterScaledWithObject",
         Box({{0, 0, 10}, {}, {2, 2, 2}}, glm::vec3(1), {0, 0, 1}),
         {{0, 0, 0}, kForward},
         100,
         ExpectedHit{11, {0, 0, 11}, {0, 0, -1}}},
        {"BoxScaledAlongTurnedAxis",
         Box({{0, 0, 10}, {0, 90, 0}, {1, 1, 4}}),
         {{1.5f, 0, 0}, kForward},
         100,
         ExpectedHit{9.5f, {1.5f, 0, 9.5f}, {0, 0, -1}}},
        {"BoxUnderScaledParent",
         ChildBox({{0, 0, 10}, {}, {2, 2, 2}}, {0, 0, -1}),
         {{0, 0, 0}, kForward},
         100,
         ExpectedHit{7, {0, 0, 7}, {0, 0, -1}}},
        {"SphereStretchedKeepsLargestAxis",
         Sphere({{0, 0, 5}, {}, {1, 3, 1}}),
         {{0, 0, 0}, kForward},
         100,
         ExpectedHit{3.5f, {0, 0, 3.5f}, {0, 0, -1}}},
        {"SphereOffCentre",
         Sphere({{0, 0, 5}}),
         {{0, 0.3f, 0}, kForward},
         100,
         ExpectedHit{4.6f, {0, 0.3f, 4.6f}, {0, 0.6f, -0.8f}}},
        {"CapsuleSide",
         kCapsuleAhead,
         {{0, 0.4f, 0}, kForward},
         100,
         ExpectedHit{4.5f, {0, 0.4f, 4.5f}, {0, 0, -1}}},
        {"CapsuleCap",
         kCapsuleAhead,
         {{0, 0.9f, 0}, kForward},
         100,
         ExpectedHit{4.7f, {0, 0.9f, 4.7f}, {0, 0.8f, -0.6f}}},
        {"CapsuleAlongZ",
         Capsule({{0, 0, 5}}, 2),
         {{0, 0, 0}, kForward},
         100,
         ExpectedHit{4, {0, 0, 4}, {0, 0, -1}}},
        {"CapsuleAlongXScaled",
         Capsule({{0, 0, 5}, {}, {2, 3, 1}}, 0),
         {{1.7f, 10, 5}, kDown},
         100,
         ExpectedHit{9.1f, {1.7f, 0.9f, 5}, {0.8f, 0.6f, 0}}},
        {"CapsuleTurnedOntoX",
         Capsule({{0, 0, 5}, {0, 0, 90}}),
         {{0.9f, 10, 5}, kDown},
         100,
         ExpectedHit{9.7f, {0.9f, 0.3f, 5}, {0.8f, 0.6f, 0}}},
        {"CapsuleShorterThanWideIsABall",
         Capsule({{0, 0, 5}}, 1, 0.5f, 0.5f),
         {{0, 0.4f, 0}, kForward},
         100,
         ExpectedHit{4.7f, {0, 0.4f, 4.7f}, {0, 0.8f, -0.6f}}},
        {"UnnormalisedDirection",
         kBoxAhead,
         {{0, 0, 0}, {0, 0, 2}},
         100,
         ExpectedHit{4.5f, {0, 0, 4.5f}, {0, 0, -1}}},
        {"AtMaxDistance",
         kBoxAhead,
         {{0, 0, 0}, kForward},
         4.5f,
         ExpectedHit{4.5f, {0, 0, 4.5f}, {0, 0, -1}}},
        {"BeyondMaxDistance", kBoxAhead, {{0, 0, 0}, kForward}, 4.4f, std::nullopt},
        {"MissesBeside", kBoxAhead, {{0.6f, 0, 0}, kForward}, 100, std::nullopt},
        {"PointsAway", kBoxAhead, {{0, 0, 0}, {0, 0, -1}}, 100, std::nullopt},
        {"StartsInsideBox", kBoxAhead, {{0, 0, 5}, kForward}, 100, std::nullopt},
        {"StartsInsideSphere", Sphere({{0, 0, 5}}), {{0, 0.2f, 5}, kForward}, 100, std::nullopt},
        {"StartsInsideCapsuleCap", kCapsuleAhead, {{0, 0.9f, 5}, kDown}, 100, std::nullopt},
        {"ZeroDirection", kBoxAhead, {{0, 0, 0}, {0, 0, 0}}, 100, std::nullopt},
        {"NegativeMaxDistance", kBoxAhead, {{0, 0, 0}, kForward}, -1, std::nullopt},
    }),
    [](const auto& info) { return info.param.name; });

class RaycastScene : public ::testing::Test {
protected:
    Collider& Add(const MakeCollider& make, int layer = 0) {
        Collider& collider = make(scene);
        // The layer is set after the collider exists, so queries have to go by the object's
        // current layer.
        collider.object().SetLayer(layer);
        return collider;
    }

    Scene scene;
};

TEST_F(RaycastScene, NearestHitWinsButRaycastAllKeepsRegistrationOrder) {
    // The farther box is registered first, so sorting by distance and keeping registration order
    // give different lists.
    Collider& far = Add(Box({{0, 0, 10}}));
    Collider& near = Add(Sphere({{0, 0, 3}}));
    const Ray ray{{0, 0, 0}, kForward};

    RaycastHit hit;
    ASSERT_TRUE(scene.physics().Raycast(ray, 100, hit));
    EXPECT_EQ(hit.collider, &near);
    // The sphere's front is at 3 - 0.5 = 2.5, against 9.5 for the box.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);

    const std::vector<RaycastHit> all = scene.physics().RaycastAll(ray, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &far);
    EXPECT_EQ(all[1].collider, &near);
}

TEST_F(RaycastScene, RayFromInsideOneColliderFindsTheNextOne) {
    // This box spans -2 to 2 and encloses the ray's start. It is skipped rather than reported at
    // distance 0, which leaves the sphere's front at 5 - 0.5 = 4.5.
    Add(Box({{0, 0, 0}}, glm::vec3(4)));
    Collider& beyond = Add(Sphere({{0, 0, 5}}));

    RaycastHit hit;
    ASSERT_TRUE(scene.physics().Raycast({{0, 0, 0}, kForward}, 100, hit));
    EXPECT_EQ(hit.collider, &beyond);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST_F(RaycastScene, MaskSelectsLayers) {
    struct MaskCase {
        const char* name;
        LayerMask mask;
        const char* expected;  // "" for no hit
    };
    Add(Box({{0, 0, 3}}), 3).object().SetName("near");
    Add(Box({{0, 0, 6}}), 5).object().SetName("far");

    // Masking out the near box must uncover the far one, so the mask has to apply before the
    // nearest hit is chosen. A bit for layer 32 must match neither box.
    for (const MaskCase& c : std::vector<MaskCase>{
             {"all", kAllLayers, "near"},
             {"only far", LayerBit(5), "far"},
             {"both", LayerBit(3) | LayerBit(5), "near"},
             {"another layer", LayerBit(7), ""},
             {"none", 0, ""},
             {"out of range layer", LayerBit(32), ""},
         }) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = scene.physics().Raycast({{0, 0, 0}, kForward}, 100, hit, c.mask);
        // On a miss the hit is not read, as its collider may not be set; an empty name stands for
        // no hit.
        EXPECT_EQ(found ? hit.collider->object().Name() : std::string(), c.expected);
        EXPECT_EQ(scene.physics().RaycastAll({{0, 0, 0}, kForward}, 100, c.mask).empty(), !found);
    }
}

}  // namespace
}  // namespace engine
