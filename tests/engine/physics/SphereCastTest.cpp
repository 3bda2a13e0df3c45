/*
 * Checks sweeping a sphere through the scene and testing a resting sphere for overlap. The
 * parameterised test sweeps past one shape in a new scene and compares the contact with
 * hand-computed geometry; later tests use several colliders to check order, masks and odd radii.
 * Unlike a ray, a sphere that already touches a collider at the start does report it, at distance
 * 0. Overlap queries return colliders without contact data, and CheckSphere must agree with them.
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
using test::ExpectedHit;
using test::ExpectHit;
using test::ExpectNear;
using test::MakeCollider;
using test::Sphere;

const glm::vec3 kForward{0, 0, 1};

struct SweepCase {
    std::string name;
    MakeCollider make;
    glm::vec3 origin;
    glm::vec3 direction = kForward;
    float maxDistance = 100.0f;
    // The distance is how far the sphere's centre travels, while the point lies on the collider
    // and the normal points towards the sphere. For the box face at z = 4.5 the centre stops at
    // 4.5 - 0.5 = 4.
    std::optional<ExpectedHit> expected;
};

// Lets GoogleTest print a failing case by its name.
void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

class SphereCastShape : public ::testing::TestWithParam<SweepCase> {};

// Every sweep uses a sphere of radius 0.5.
TEST_P(SphereCastShape, FindsFirstContact) {
    const SweepCase& c = GetParam();
    Scene scene;
    Collider& collider = c.make(scene);

    // An overlap at the start counts even with a maximum distance of 0: a ball of radius 0.5 at x
    // = 0.8 leaves a gap of 0.3, less than the sweep radius. If the origin itself is inside the
    // collider, the point is the origin and the normal is the reversed direction.
    const std::vector<RaycastHit> hits =
        scene.physics().SphereCastAll(c.origin, 0.5f, c.direction, c.maxDistance);

    ASSERT_EQ(hits.size(), c.expected ? 1u : 0u);
    // Nothing is left to compare on a miss, and the list has no first element.
    if (!c.expected) return;
    EXPECT_EQ(hits[0].collider, &collider);
    // Around edges the contact follows a circle. At x = 0.9 the centre passes the edge at x = 0.5
    // by 0.4, so it stops sqrt(0.25 - 0.16) = 0.3 before z = 4.5, at 4.2. At a corner both offsets
    // count: 0.4 and 0.4 give 0.32, more than 0.25, so the sphere passes by.
    ExpectHit(hits[0], *c.expected);
}

// Its half size is 0.5, so the front face is at z = 4.5 and the edges are at x and y = 0.5 and
// -0.5.
const MakeCollider kBoxAhead = Box({{0, 0, 5}});

// The rounded cases are where a sweep against the box grown square would report contact too early
// or where there is none: the sphere passes the box's edge or corner.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereCastShape,
    ::testing::ValuesIn(std::vector<SweepCase>{
        {"BoxFace", kBoxAhead, {0, 0, 0}, kForward, 100, ExpectedHit{4, {0, 0, 4.5f}, {0, 0, -1}}},
        {"BoxEdgeIsRound",
         kBoxAhead,
         {0.9f, 0, 0},
         kForward,
         100,
         ExpectedHit{4.2f, {0.5f, 0, 4.5f}, {0.8f, 0, -0.6f}}},
        {"BoxCornerIsRound",
         kBoxAhead,
         {0.8f, 0.8f, 0},
         kForward,
         100,
         ExpectedHit{4.235425f, {0.5f, 0.5f, 4.5f}, {0.6f, 0.6f, -0.529150f}}},
        {"BoxCornerPassedBy", kBoxAhead, {0.9f, 0.9f, 0}, kForward, 100, std::nullopt},
        {"BoxTurnedEdgeFirst",
         Box({{0, 0, 5}, {0, 45, 0}}),
         {0, 0, 0},
         kForward,
         100,
         ExpectedHit{3.792893f, {0, 0, 4.292893f}, {0, 0, -1}}},
        {"BoxScaledEdge",
         Box({{0, 0, 10}, {}, {2, 1, 4}}),
         {1.2f, 0, 0},
         kForward,
         100,
         ExpectedHit{7.541742f, {1, 0, 8}, {0.4f, 0, -0.916515f}}},
        {"SphereHeadOn",
         Sphere({{0, 0, 5}}),
         {0, 0, 0},
         kForward,
         100,
         ExpectedHit{4, {0, 0, 4.5f}, {0, 0, -1}}},
        {"SphereGlancing",
         Sphere({{0, 0, 5}}),
         {0.6f, 0, 0},
         kForward,
         100,
         ExpectedHit{4.2f, {0.3f, 0, 4.6f}, {0.6f, 0, -0.8f}}},
        {"CapsuleTop",
         Capsule({{0, 0, 5}}),
         {0, 5, 5},
         {0, -1, 0},
         100,
         ExpectedHit{3.5f, {0, 1, 5}, {0, 1, 0}}},
        {"CapsuleSide",
         Capsule({{0, 0, 5}}),
         {0, 0.3f, 0},
         kForward,
         100,
         ExpectedHit{4, {0, 0.3f, 4.5f}, {0, 0, -1}}},
        {"CapsuleAlongXEnd",
         Capsule({{0, 0, 5}, {}, {2, 3, 1}}, 0),
         {10, 0, 5},
         {-1, 0, 0},
         100,
         ExpectedHit{7.5f, {2, 0, 5}, {1, 0, 0}}},
        {"OverlappingAtOrigin",
         Box({{0, 0, 0.7f}}),
         {0, 0, 0},
         kForward,
         100,
         ExpectedHit{0, {0, 0, 0.2f}, {0, 0, -1}}},
        {"OriginInsideCollider",
         Box({{0, 0, 0}}),
         {0, 0, 0.1f},
         kForward,
         100,
         ExpectedHit{0, {0, 0, 0.1f}, {0, 0, -1}}},
        {"OverlapIgnoresMaxDistance",
         Sphere({{0.8f, 0, 0}}),
         {0, 0, 0},
         kForward,
         0,
         ExpectedHit{0, {0.3f, 0, 0}, {-1, 0, 0}}},
        {"AtMaxDistance", kBoxAhead, {0, 0, 0}, kForward, 4, ExpectedHit{4, {0, 0, 4.5f}, {0, 0, -1}}},
        {"BeyondMaxDistance", kBoxAhead, {0, 0, 0}, kForward, 3.9f, std::nullopt},
        {"MissesBeside", kBoxAhead, {1.1f, 0, 0}, kForward, 100, std::nullopt},
        {"ZeroDirection", kBoxAhead, {0, 0, 0}, {0, 0, 0}, 100, std::nullopt},
    }),
    [](const auto& info) { return info.param.name; });

TEST(SphereCastAll, ListsEveryContactInRegistrationOrder) {
    Scene scene;
    Collider& far = Box({{0, 0, 10}})(scene);
    Collider& near = Sphere({{0, 0, 3}})(scene);
    // The capsule's side is at x = 0.8 - 0.5 = 0.3, inside the sphere's 0.5 at the start. It is
    // registered last, so its distance of 0 must not move it to the front.
    Collider& touching = Capsule({{0.8f, 0, 0}})(scene);
    Box({{0, 0, 6}})(scene).object().SetLayer(4);  // masked out
    Box({{3, 0, 6}})(scene);                       // beside the path

    const std::vector<RaycastHit> hits =
        scene.physics().SphereCastAll({0, 0, 0}, 0.5f, kForward, 100, kAllLayers & ~LayerBit(4));

    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &far);
    // Both radii come off the way: the box gives 10 - 0.5 - 0.5 = 9 and the sphere 3 - 0.5 - 0.5 =
    // 2.
    EXPECT_NEAR(hits[0].distance, 9, 1e-4f);
    EXPECT_EQ(hits[1].collider, &near);
    EXPECT_NEAR(hits[1].distance, 2, 1e-4f);
    EXPECT_EQ(hits[2].collider, &touching);
    EXPECT_EQ(hits[2].distance, 0);
    ExpectNear(hits[2].point, {0.3f, 0, 0});
}

TEST(SphereCastAll, NegativeRadiusFindsNothing) {
    Scene scene;
    Box({{0, 0, 5}})(scene);
    // The box is straight ahead, so the empty result is due to the radius and not to a miss.
    EXPECT_TRUE(scene.physics().SphereCastAll({0, 0, 0}, -1, kForward, 100).empty());
}

TEST(OverlapSphere, ReportsCollidersWithinTheRadius) {
    struct OverlapCase {
        const char* name;
        glm::vec3 center;
        float radius;
        std::vector<std::string> expected;
    };
    Scene scene;
    // The box's front is at z = 1.4 - 0.5 = 0.9 and the capsule's side at x = 2 - 0.5 = 1.5. From
    // (1, 0, 0.6) the box is sqrt(0.25 + 0.09) = 0.58 away and the capsule 1.17 - 0.5 = 0.67, so a
    // radius of 0.7 reaches both.
    Box({{0, 0, 1.4f}})(scene).object().SetName("box");
    Capsule({{2, 0, 0}})(scene).object().SetName("capsule");

    for (const OverlapCase& c : std::vector<OverlapCase>{
             {"touches the box face", {0, 0, 0}, 1.0f, {"box"}},
             {"short of the box", {0, 0, 0}, 0.8f, {}},
             {"reaches both", {1, 0, 0.6f}, 0.7f, {"box", "capsule"}},
             {"inside the capsule", {2, 0.9f, 0}, 0.0f, {"capsule"}},
             {"negative radius", {0, 0, 1.4f}, -1.0f, {}},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (Collider* collider : scene.physics().OverlapSphere(c.center, c.radius))
            names.push_back(collider->object().Name());
        // The comparison includes order: the box was registered first and must be listed first.
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(scene.physics().CheckSphere(c.center, c.radius), !c.expected.empty());
    }
}

}  // namespace
}  // namespace engine
