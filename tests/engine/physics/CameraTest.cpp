/*
 * Checks how a Camera maps screen points to world rays and points and back, in both projections.
 * The fixture puts one camera in a scene of fixed screen size; the tests switch its projection,
 * aim it or resize the screen, then compare with values worked out by hand or with a real raycast.
 * RenderedPixels goes through the view and projection matrices instead, so picking and drawing are
 * held to the same pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ColliderFactory.h"
#include "ExpectNear.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"

namespace engine {
namespace {

using test::ExpectNear;

constexpr glm::vec2 kScreen{1080, 1920};
constexpr float kAspect = 1080.0f / 1920.0f;
// Half of a 60 degree vertical field of view, about 0.577: how far the top edge rises per unit of
// depth.
const float kTanHalfFov = std::tan(glm::radians(30.0f));

// A camera at (0, 0, -10) looking along +z on a portrait screen.
class CameraView : public ::testing::Test {
protected:
    CameraView() {
        scene.SetScreenSize(glm::ivec2(kScreen));
        SceneObject& object = scene.CreateObject("camera");
        object.transform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<Camera>();
    }

    // Pixels of a point in clip space, as the renderer will draw it.
    glm::vec2 RenderedPixels(glm::vec3 world) const {
        // Dividing by w brings the visible range to -1..1; the rest maps that to pixels, so 0
        // becomes (540, 960). It uses kScreen and does not follow a resized scene.
        const glm::vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * glm::vec4(world, 1);
        return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * kScreen;
    }

    void Aim(glm::vec3 eye, glm::vec3 target) {
        camera->transform().SetPosition(eye);
        camera->transform().LookAt(target);
    }

    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraView, OrthographicRaysAreParallelFromTheNearPlane) {
    struct Case {
        glm::vec2 screen;
        glm::vec3 origin;
    };
    // The view reaches 5 units up and down, so 5 * 0.5625 = 2.8125 to each side. The near plane
    // lies at z = -10 + 0.3 = -9.7.
    const float halfWidth = 5 * kAspect;
    for (const Case& c : std::vector<Case>{
             {kScreen * 0.5f, {0, 0, -9.7f}},
             {{0, 0}, {-halfWidth, -5, -9.7f}},
             {kScreen, {halfWidth, 5, -9.7f}},
             {{1080, 960}, {halfWidth, 0, -9.7f}},
         }) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        const Ray ray = camera->ScreenPointToRay(c.screen);
        ExpectNear(ray.origin, c.origin);
        ExpectNear(ray.direction, {0, 0, 1});
    }
}

TEST_F(CameraView, PerspectiveRaysFanOutThroughTheFieldOfView) {
    camera->orthographic = false;
    struct Case {
        glm::vec2 screen;
        glm::vec3 direction;
    };
    for (const Case& c : std::vector<Case>{
             {kScreen * 0.5f, {0, 0, 1}},
             {{540, 1920}, glm::normalize(glm::vec3(0, kTanHalfFov, 1))},
             {{1080, 960}, glm::normalize(glm::vec3(kTanHalfFov * kAspect, 0, 1))},
             {{0, 0}, glm::normalize(glm::vec3(-kTanHalfFov * kAspect, -kTanHalfFov, 1))},
         }) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        const Ray ray = camera->ScreenPointToRay(c.screen);
        ExpectNear(ray.direction, c.direction);
        // The origin is where the ray crosses the near plane, which is farther along a slanted
        // ray. At the top centre direction.z is 0.866, so it lies 0.3 / 0.866 = 0.346 along the
        // ray, at z = -9.7 again.
        ExpectNear(ray.origin, glm::vec3(0, 0, -10) + c.direction * (0.3f / c.direction.z));
    }
}

TEST_F(CameraView, CentreOfTheScreenHitsWhatTheCameraLooksAt) {
    const glm::vec3 target{1, 0, 4};
    Collider& box = test::Box({target})(scene);
    Aim({3, 8, -6}, target);
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->orthographic = orthographic;
        RaycastHit hit;
        ASSERT_TRUE(scene.physics().Raycast(camera->ScreenPointToRay(kScreen * 0.5f), camera->farClip, hit));
        EXPECT_EQ(hit.collider, &box);
        // The target lies on the view axis, so its depth is its whole distance from the eye:
        // sqrt(4 + 64 + 100) = 12.96.
        ExpectNear(camera->WorldToScreenPoint(target), {540, 960, glm::length(target - glm::vec3(3, 8, -6))},
                   1e-2f);
    }
}

TEST_F(CameraView, ScreenPointsRoundTripAndMatchTheRenderedProjection) {
    Aim({3, 8, -6}, {1, 0, 4});
    const std::vector<glm::vec3> screenPoints{{540, 960, 5}, {0, 0, 0.3f}, {1080, 1920, 40}, {100, 1700, 12}};
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        for (const glm::vec3 screen : screenPoints) {
            SCOPED_TRACE(testing::Message() << (orthographic ? "orthographic " : "perspective ") << screen.x
                                            << "," << screen.y << "," << screen.z);
            const glm::vec3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f);
            ExpectNear(RenderedPixels(world), glm::vec2(screen), 0.05f);
        }
    }
}

// Catches a mirrored picture, which a round trip would miss if both directions were flipped alike.
TEST_F(CameraView, ScreenRightIsWorldRightWhenLookingAlongZ) {
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 540) << orthographic;
        EXPECT_GT(RenderedPixels({1, 0, 0}).x, 540) << orthographic;
        EXPECT_GT(RenderedPixels({0, 1, 0}).y, 960) << orthographic;
    }
}

TEST_F(CameraView, AspectFollowsTheScreen) {
    // The camera already exists and has to pick up the new size. The right edge now lies 5 * 2 =
    // 10 units from the centre.
    scene.SetScreenSize({1000, 500});
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_NEAR(camera->ScreenPointToRay({1000, 250}).origin.x, 10.0f, 1e-4f);
}

// Each step rules out the current answer in another way: a disabled component, a cleared flag, an
// inactive object.
TEST_F(CameraView, MainIsTheFirstActiveEnabledMainCamera) {
    auto addCamera = [&](const std::string& name) -> Camera& {
        return scene.CreateObject(name).AddComponent<Camera>();
    };
    Camera& second = addCamera("second");
    Camera& third = addCamera("third");
    EXPECT_EQ(Camera::Main(scene), camera);

    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &second);
    second.isMain = false;
    EXPECT_EQ(Camera::Main(scene), &third);
    third.object().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(scene), camera);
}

}  // namespace
}  // namespace engine
