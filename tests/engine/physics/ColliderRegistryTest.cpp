/*
 * Checks when a collider joins and leaves the set that physics queries search, and in which order
 * that set is kept. The tests place boxes on one ray along z, switch or destroy them, and ask the
 * helpers what the ray still meets. Destruction takes effect only once a frame has been ticked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ColliderFactory.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "testsupport/Frames.h"

namespace engine {
namespace {

using test::Box;
using test::ChildBox;

const Ray kRayAlongZ{{0, 0, 0}, {0, 0, 1}};

class ColliderRegistry : public ::testing::Test {
protected:
    bool RayHits(const Collider& collider) {
        RaycastHit hit;
        return scene.physics().Raycast(kRayAlongZ, 100, hit) && hit.collider == &collider;
    }
    // False only if all four kinds of query miss. CheckSphere looks just around (0, 0, 5), so a
    // test using this has to put its collider there.
    bool AnyQueryFinds() {
        RaycastHit hit;
        return scene.physics().Raycast(kRayAlongZ, 100, hit) ||
               !scene.physics().RaycastAll(kRayAlongZ, 100).empty() ||
               !scene.physics().SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 100).empty() ||
               scene.physics().CheckSphere({0, 0, 5}, 0.1f);
    }
    // Keeps the order RaycastAll returns, without sorting by distance, because that order is what
    // is tested.
    std::vector<Collider*> HitOrder() {
        std::vector<Collider*> order;
        for (const RaycastHit& hit : scene.physics().RaycastAll(kRayAlongZ, 100))
            order.push_back(hit.collider);
        return order;
    }

    Scene scene;
};

TEST_F(ColliderRegistry, SwitchedOffCollidersAreNeverHit) {
    struct Switch {
        const char* name;
        std::function<void(Collider&, bool)> set;
    };
    for (const Switch& s : std::vector<Switch>{
             {"collider enabled", [](Collider&c, bool on) { c.SetEnabled(on); }},
             {"object active", [](Collider&c, bool on) { c.object().SetActive(on); }},
             {"parent active", [](Collider&c, bool on) { c.object().Parent()->SetActive(on); }},
         }) {
        SCOPED_TRACE(s.name);
        // The box sits on its parent's position, so the parent can be switched off as well.
        Collider& collider = ChildBox({{0, 0, 5}}, {0, 0, 0})(scene);
        s.set(collider, false);
        EXPECT_FALSE(AnyQueryFinds());
        s.set(collider, true);
        EXPECT_TRUE(RayHits(collider));
        // Clears the ray for the next switch, which expects every query to miss; the tick is
        // needed to carry the removal out.
        scene.Destroy(*collider.object().Parent());
        testsupport::TickFrames(scene, 1);
    }
}

TEST_F(ColliderRegistry, ColliderAddedToInactiveObjectWaitsForActivation) {
    SceneObject& object = test::PosedObject(scene, {{0, 0, 5}});
    object.SetActive(false);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    EXPECT_EQ(scene.physics().ColliderCount(), 0u);
    object.SetActive(true);
    EXPECT_TRUE(RayHits(box));
}

TEST_F(ColliderRegistry, ReenabledColliderMovesToTheEndOfTheOrder) {
    Collider& a = Box({{0, 0, 3}})(scene);
    Collider& b = Box({{0, 0, 6}})(scene);
    EXPECT_EQ(HitOrder(), (std::vector<Collider*>{&a, &b}));
    a.SetEnabled(false);
    a.SetEnabled(true);
    // Box a is still the nearer one, at z = 3 against 6, so the order follows registration and not
    // distance.
    EXPECT_EQ(HitOrder(), (std::vector<Collider*>{&b, &a}));
}

TEST_F(ColliderRegistry, DestroyedColliderStaysUntilTheEndOfTheFrame) {
    Collider& box = Box({{0, 0, 5}})(scene);
    scene.Destroy(box.object());
    EXPECT_TRUE(RayHits(box)) << "a destroyed object stays readable until its frame ends";
    testsupport::TickFrames(scene, 1);
    EXPECT_FALSE(AnyQueryFinds());
    EXPECT_EQ(scene.physics().ColliderCount(), 0u);
}

}  // namespace
}  // namespace engine
