#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/core/GenericSingletonClass.h"
#include "testsupport/Frames.h"

namespace {

class Probe : public GenericSingletonClass<Probe> {};

// Probes are created in the order the case asks for; the case then reads Instance.
class Probes {
public:
    Probe& Add() {
        probes.push_back(&scene.CreateObject(std::to_string(probes.size())).AddComponent<Probe>());
        return *probes.back();
    }
    void DestroyNow(int index) {
        scene.Destroy(probes.at(static_cast<std::size_t>(index))->object());
        testsupport::TickFrames(scene, 1);
    }
    // By name: a destroyed probe's memory may be reused by a later one.
    static int IndexOfInstance() {
        const Probe* found = Probe::Instance();
        return found ? std::stoi(found->object().Name()) : -1;
    }

    engine::Scene scene;
    std::vector<Probe*> probes;
};

struct SingletonCase {
    const char* name;
    std::function<void(Probes&)> act;
    int expected;  // index of the probe Instance yields, -1 for none
};

class SingletonTest : public ::testing::TestWithParam<SingletonCase> {};

TEST_P(SingletonTest, InstanceIsTheRegisteredOrTheFoundComponent) {
    Probes probes;
    GetParam().act(probes);
    EXPECT_EQ(probes.IndexOfInstance(), GetParam().expected);
}

const SingletonCase kCases[] = {
    {"none_in_the_scene", [](Probes&) {}, -1},
    {"read_before_its_creation_step",
     [](Probes& p) {
         // The open scope holds the creation step back; it closes as the act returns, and the test
         // body's read must then yield the same probe.
         engine::Scene::BuildScope scope(p.scene);
         p.Add();
         ASSERT_EQ(Probe::Instance(), p.probes[0]) << "found by search while its Awake is pending";
     },
     0},
    {"second_component_is_not_registered",
     [](Probes& p) {
         p.Add();
         p.Add();
     },
     0},
    {"destroying_the_unregistered_one_empties_the_registration",
     [](Probes& p) {
         p.Add();
         p.Add();
         // Probe 0 still lives but no longer counts as registered, hence 2 and not 0.
         p.DestroyNow(1);
         p.Add();  // registers itself, since nothing is registered any more
     },
     2},
    {"a_later_read_finds_the_remaining_one",
     [](Probes& p) {
         p.Add();
         p.Add();
         p.DestroyNow(0);
     },
     1},
};

INSTANTIATE_TEST_SUITE_P(Singleton, SingletonTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene's builder sets the rate once; a singleton created later leaves it as it is.
TEST(SingletonTest, CreationLeavesTheFrameRateAsTheSceneHasIt) {
    engine::Scene scene;
    scene.clock().SetTargetFrameRate(30);
    scene.CreateObject("Probe").AddComponent<Probe>();
    scene.CreateObject("Probe").AddComponent<Probe>();
    EXPECT_EQ(scene.clock().TargetFrameRate(), 30);
}

}  // namespace
