/*
 * Collects a demo scene into a DrawList and checks its meshes, bones, quad layers and camera flag
 * without drawing anything. The fixture ticks the scene once; a test then changes the scene or its
 * camera, collects, and inspects the list. The same list is refilled by each collection rather
 * than appended to, so a test that compares two collections must save what it needs from the
 * first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFontTest.h"
#include "client/models/ModelLibrary.h"
#include "client/render/SceneCollector.h"
#include "engine/scene/Camera.h"
#include "engine/ui/MeshRenderer.h"
#include "testsupport/DemoScene.h"

namespace client {
namespace {

// The demo level read into a draw list, as the renderer does before drawing.
class SceneCollecting : public UiFontTest {
protected:
    // font and pictures are dereferenced during construction, before SetUp() could run, so the
    // base class must already have them ready.
    SceneCollecting() : collector(models, *font, *pictures) { demo.Tick(); }

    const DrawList& Collect() {
        collector.Collect(demo.scene, list, portraits);
        return list;
    }

    int CountModel(const std::string& id) {
        const int model = models.Find(id);
        int count = 0;
        for (const auto& instance : list.meshes) count += instance.model == model ? 1 : 0;
        return count;
    }

    DemoScene demo;
    // Must stay declared above collector, whose constructor takes it, because members are built in
    // declaration order.
    ModelLibrary models;
    SceneCollector collector;
    DrawList list;
    PortraitTiles portraits;
};

TEST_F(SceneCollecting, DrawsEachVisibleRendererOnce) {
    Collect();
    EXPECT_EQ(CountModel("cell"), 25);
    EXPECT_EQ(CountModel("ground"), 1);
    // Placed blocks show their marker instead of their body; the carried one shows its body.
    EXPECT_EQ(CountModel("block"), 1);
    int figures = 0;
    for (const auto& instance : list.meshes) figures += models.Get(instance.model).figure ? 1 : 0;
    EXPECT_EQ(figures, static_cast<int>(demo.animators.size()));
    // A figure takes kBoneCount bone entries and any other mesh takes one: 30 meshes with 4
    // figures among them would need 26 + 4 * kBoneCount.
    EXPECT_EQ(list.bones.size(), list.meshes.size() - static_cast<std::size_t>(figures) +
                                     static_cast<std::size_t>(figures) * kBoneCount);
}

TEST_F(SceneCollecting, SkipsInactiveObjectsAndDisabledRenderers) {
    Collect();
    // Kept as a number because the next Collect() refills the list; the two changes below must
    // each cost exactly one mesh.
    const std::size_t all = list.meshes.size();
    demo.scene.Find("Grid")->Child(0).SetActive(false);
    demo.scene.Find("Ground")->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    Collect();
    EXPECT_EQ(list.meshes.size(), all - 2);
}

TEST_F(SceneCollecting, LeavesOutWhatTheCameraCannotSee) {
    Collect();
    EXPECT_EQ(CountModel("castle"), 0);  // beyond the top of the screen, as at a level's start
    // This is half the view's height, so 30 shows 60 world units from bottom to top, enough to
    // bring the castle in.
    engine::Camera::Main(demo.scene)->orthographicSize = 30.0f;
    Collect();
    EXPECT_EQ(CountModel("castle"), 1);
}

TEST_F(SceneCollecting, FillsEveryLayerItShould) {
    Collect();
    EXPECT_FALSE(list.quads.LayerRuns(QuadBuffer::Layer::World).empty());    // markers, shadows, burst
    EXPECT_FALSE(list.quads.LayerRuns(QuadBuffer::Layer::WorldUi).empty());  // health bars
    EXPECT_FALSE(list.quads.LayerRuns(QuadBuffer::Layer::Screen).empty());   // banner, text, button
    EXPECT_TRUE(list.hasCamera);
}

// The sky is left out only when the meadow lies behind every pixel of the view.
TEST_F(SceneCollecting, PaintsTheSkyWhereverTheMeadowMayLeaveAGap) {
    struct Case {
        const char* name;
        float pitch;
        bool orthographic;
        float size;  // orthographic half height
        float farClip;
        // Whether the Sky layer is expected to hold anything.
        bool sky;
    };
    const Case cases[] = {
        {"looking down on the board", 57.0f, true, 9.5f, 1000.0f, false},
        {"looking down, in perspective", 57.0f, false, 9.5f, 1000.0f, false},
        {"towards the horizon", 8.0f, true, 9.5f, 1000.0f, true},
        {"towards the horizon, in perspective", 20.0f, false, 9.5f, 1000.0f, true},
        {"upwards", -20.0f, true, 9.5f, 1000.0f, true},
        {"so wide that the view passes the meadow's edge", 57.0f, true, 200.0f, 1000.0f, true},
        {"with the meadow past the far plane", 57.0f, true, 9.5f, 20.0f, true},
    };
    engine::Camera& camera = *engine::Camera::Main(demo.scene);
    const glm::vec3 target(0.0f, 0.0f, -3.0f);
    for (const Case& c : cases) {
        // The rotation has to come first, since the position is derived from Forward(). Backing
        // off 50 units along it keeps the target centred at any pitch, and puts it 30 units past
        // the far plane in the case where farClip is 20.
        camera.transform().SetRotation(engine::Transform::Euler({c.pitch, 0.0f, 0.0f}));
        camera.transform().SetPosition(target - camera.transform().Forward() * 50.0f);
        camera.orthographic = c.orthographic;
        camera.orthographicSize = c.size;
        camera.farClip = c.farClip;
        Collect();
        EXPECT_EQ(!list.quads.LayerRuns(QuadBuffer::Layer::Sky).empty(), c.sky) << c.name;
    }
}

TEST_F(SceneCollecting, ReadingTheSceneDoesNotConsumeAnimatorTriggers) {
    // Collecting twice before consuming would expose a collector that takes the trigger while
    // reading the pose.
    demo.animators.front()->SetTrigger("Attack");
    Collect();
    Collect();
    EXPECT_TRUE(demo.animators.front()->ConsumeTrigger("Attack"));
}

TEST_F(SceneCollecting, SteadyFramesReuseTheirStorage) {
    Collect();
    Collect();
    // The collections above let the buffers grow first. After that an unchanged data() pointer
    // means no reallocation; the pointers are only compared, never read through.
    const auto* meshes = list.meshes.data();
    const auto* bones = list.bones.data();
    const auto* vertices = list.quads.Vertices().data();
    for (int i = 0; i < 10; ++i) {
        demo.Tick();
        Collect();
    }
    EXPECT_EQ(list.meshes.data(), meshes);
    EXPECT_EQ(list.bones.data(), bones);
    EXPECT_EQ(list.quads.Vertices().data(), vertices);
}

TEST_F(SceneCollecting, AnUnknownMeshDrawsThePlaceholder) {
    auto& odd = demo.scene.CreateObject("Odd").AddComponent<engine::MeshRenderer>();
    // No model has this id, so the collector falls back to "missing"; a count of 1 also shows that
    // nothing else in the demo scene needs the fallback.
    odd.mesh = "dragon";
    Collect();
    EXPECT_EQ(CountModel("missing"), 1);
}

TEST_F(SceneCollecting, WithoutACameraOnlyTheScreenUiDraws) {
    engine::Camera::Main(demo.scene)->SetEnabled(false);
    Collect();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_TRUE(list.meshes.empty());
    EXPECT_TRUE(list.quads.LayerRuns(QuadBuffer::Layer::World).empty());
    // Screen quads are laid out without a camera, so they must survive when the world's meshes and
    // quads drop out.
    EXPECT_FALSE(list.quads.LayerRuns(QuadBuffer::Layer::Screen).empty());
}

}  // namespace
}  // namespace client
