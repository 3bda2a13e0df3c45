/*
 * Checks that the CanvasPlacement matrices put reference pixels where they belong: a world canvas
 * is centred on its object and spread along the given right and up, and a screen canvas agrees
 * with the engine's ReferenceToScreen. Tests map a few points through the matrix and compare them,
 * or compare differences where only size and direction matter.
 */
#include <gtest/gtest.h>

#include "client/render/CanvasPlacement.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace client {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

glm::vec3 Map(const glm::mat4& m, glm::vec2 reference) {
    return glm::vec3(m * glm::vec4(reference, 0.0f, 1.0f));
}

// A unit's health bar: a world canvas of 120 x 18 reference pixels at 200 per unit.
class WorldCanvasPlacement : public ::testing::Test {
protected:
    WorldCanvasPlacement() : canvas(scene.CreateObject("Bar").AddComponent<engine::Canvas>()) {
        canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
        canvas.referenceResolution = {120.0f, 18.0f};
        canvas.worldPixelsPerUnit = 200.0f;
        canvas.transform().SetPosition({2.0f, 1.0f, -3.0f});
    }

    engine::Scene scene;
    engine::Canvas& canvas;
    // A tilted pair of perpendicular unit vectors, so a placement that used the world axes instead
    // would fail.
    const glm::vec3 right = glm::normalize(glm::vec3(1.0f, 0.0f, 0.2f));
    const glm::vec3 up = glm::normalize(glm::cross(glm::vec3(0.0f, -0.5f, 1.0f), right));
};

TEST_F(WorldCanvasPlacement, CentresOnTheObjectAndSpansItsReferenceSize) {
    const glm::mat4 m = CanvasPlacement::World(canvas, right, up);
    // The middle pixel (60, 9) lands on the object. The spans follow from the scale: 120 / 200 =
    // 0.6 units wide and 18 / 200 = 0.09 high.
    ExpectNear(Map(m, {60.0f, 9.0f}), {2.0f, 1.0f, -3.0f});
    ExpectNear(Map(m, {120.0f, 9.0f}) - Map(m, {0.0f, 9.0f}), right * 0.6f);
    ExpectNear(Map(m, {60.0f, 18.0f}) - Map(m, {60.0f, 0.0f}), up * 0.09f);
}

TEST_F(WorldCanvasPlacement, FacesTheCameraWhicheverWayItsObjectTurns) {
    const glm::mat4 facing = CanvasPlacement::World(canvas, right, up);
    // Only right and up may orient the canvas, so a half turn of its object must move neither
    // corner.
    canvas.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    const glm::mat4 turned = CanvasPlacement::World(canvas, right, up);
    ExpectNear(Map(turned, {0.0f, 0.0f}), Map(facing, {0.0f, 0.0f}));
    ExpectNear(Map(turned, {120.0f, 18.0f}), Map(facing, {120.0f, 18.0f}));
}

TEST_F(WorldCanvasPlacement, ItsScaleGrowsAndShrinksIt) {
    canvas.transform().SetLocalScale(glm::vec3(0.5f));
    const glm::mat4 half = CanvasPlacement::World(canvas, right, up);
    ExpectNear(Map(half, {120.0f, 9.0f}) - Map(half, {0.0f, 9.0f}), right * 0.3f);
    // Zero scale must collapse the canvas to a point, where opposite corners coincide.
    canvas.transform().SetLocalScale(glm::vec3(0.0f));
    const glm::mat4 gone = CanvasPlacement::World(canvas, right, up);
    ExpectNear(Map(gone, {120.0f, 18.0f}), Map(gone, {0.0f, 0.0f}));
}

TEST(ScreenCanvasPlacement, MatchesTheEngineReferenceToScreenMapping) {
    engine::Scene scene;
    auto& canvas = scene.CreateObject("Hud").AddComponent<engine::Canvas>();
    // The first size has the 9:16 shape of 1080 x 1920, the second is wider and the third
    // narrower.
    for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(800, 1000), glm::ivec2(1080, 2400)}) {
        scene.SetScreenSize(screen);
        const glm::mat4 m = CanvasPlacement::Screen(canvas);
        for (glm::vec2 p : {glm::vec2(0.0f), glm::vec2(1080.0f, 1920.0f), glm::vec2(300.0f, 77.0f)})
            ExpectNear(Map(m, p), glm::vec3(canvas.ReferenceToScreen(p), 0.0f));
    }
}

}  // namespace
}  // namespace client
