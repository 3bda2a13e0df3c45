/*
 * Checks the rotation conventions of transforms, how world and local poses relate under a parent,
 * and what the hierarchy allows. Angles are in degrees, local +z is forward and the axes are
 * left-handed. Every hierarchy is built through a local Scene, and positions and directions are
 * compared with a tolerance because they pass through floating-point rotation.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, EulerRoundTripsAndMatchesLeftHandedAxes) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;  // where local +z points afterwards
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},   // yaw right: forward turns to +x
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        const glm::quat q = Transform::Euler(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
        // The round trip is judged by direction and not by angles, because different angle triples
        // can describe one rotation, as at a pitch of 90 degrees.
        ExpectNear(Transform::Euler(Transform::ToEuler(q)) * glm::vec3(0, 0, 1), c.forward);
    }
    // Away from that pitch the angles themselves must come back, with a looser tolerance since
    // they are degrees in the tens.
    const glm::vec3 angles(30, 45, 60);
    ExpectNear(Transform::ToEuler(Transform::Euler(angles)), angles, 1e-3f);
}

TEST(Transform, LookRotationFacesTarget) {
    Scene scene;
    Transform& t = scene.CreateObject("t").transform();
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, 5});
    ExpectNear(t.Forward(), {0, 0, 1});
    // The argument is a point, not a direction: from (1, 0, 1) to (-3, 0, 1) is straight along -x.
    t.LookAt({-3, 0, 1});
    ExpectNear(t.Forward(), {-1, 0, 0});
    ExpectNear(t.Right(), {0, 0, 1});  // left-handed: right of a unit facing -x is +z
}

TEST(Transform, ReparentingKeepsOrKeepsNotTheWorldPose) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").transform();
    parent.SetPosition({10, 0, 0});
    // This yaw maps local +z to world +x and local +x to world -z, which the expected positions
    // below rely on.
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2.0f));

    Transform& kept = scene.CreateObject("kept").transform();
    kept.SetPosition({10, 0, 4});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {10, 0, 4});
    ExpectNear(kept.LossyScale(), glm::vec3(1.0f));
    // The world offset from the parent is (0, 0, 4). That is -4 along the parent's local x, and
    // the scale of 2 halves it to -2.
    ExpectNear(kept.LocalPosition(), {-2, 0, 0});

    Transform& local = scene.CreateObject("local").transform();
    local.SetLocalPosition({0, 0, 1});
    local.SetParent(&parent, false);
    ExpectNear(local.LocalPosition(), {0, 0, 1});
    // Local (0, 0, 1) is scaled to 2, turned to +x and added to the parent's 10, giving 12.
    ExpectNear(local.Position(), {12, 0, 0});

    local.SetParent(nullptr, true);
    ExpectNear(local.Position(), {12, 0, 0});
    EXPECT_EQ(parent.ChildCount(), 1u);
}

TEST(Transform, ActiveInHierarchyFollowsAncestors) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& mid = scene.CreateObject("mid", &root.transform());
    SceneObject& leaf = scene.CreateObject("leaf", &mid.transform());
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    root.SetActive(true);
    // An object is active in the hierarchy only if it and all its ancestors are on. Switching mid
    // off reaches down to leaf but not up to root.
    mid.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(root.ActiveInHierarchy());
}

TEST(Transform, ParentingCannotMakeACycle) {
    Scene scene;
    Transform& a = scene.CreateObject("a").transform();
    Transform& b = scene.CreateObject("b", &a).transform();
    // b is already a child of a, so the call must change nothing: a stays a root and b keeps its
    // parent.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

}  // namespace
}  // namespace engine
