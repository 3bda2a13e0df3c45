/*
 * Checks the data a renderer reads from scene components: the world corners of a sprite, the world
 * points of a line and the combined opacity of nested panels. Each test builds a small hierarchy
 * in its own Scene and queries it without ticking, so the results must follow from the current
 * transforms and fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SpriteRendererCorners, AMarkerTurnedFlatLiesOnTheBoard) {
    Scene scene;
    SceneObject& marker = scene.CreateObject("marker");
    marker.transform().SetPosition({3, 0.01f, 5});
    marker.transform().SetEulerAngles({90, 0, 0});
    auto& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.size = {2, 1};
    // Corners run bottom-left, bottom-right, top-right, top-left. The 2 x 1 sprite centred on (3,
    // 5) spans x 2 to 4 and z 4.5 to 5.5.
    const auto corners = sprite.WorldCorners();
    // Local +y turns to +z when tipped 90 degrees about x: the sprite's top edge points away from the viewer.
    ExpectNear(corners[0], {2, 0.01f, 4.5f});
    ExpectNear(corners[1], {4, 0.01f, 4.5f});
    ExpectNear(corners[2], {4, 0.01f, 5.5f});
    ExpectNear(corners[3], {2, 0.01f, 5.5f});
}

TEST(LineRendererPositions, LocalPointsFollowTheObjectAndWorldPointsDoNot) {
    Scene scene;
    SceneObject& arrow = scene.CreateObject("arrow");
    arrow.transform().SetPosition({10, 0, 0});
    arrow.transform().SetLocalScale({2, 2, 2});
    auto& line = arrow.AddComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {1, 0, 1}};
    std::vector<glm::vec3> world;
    line.WorldPositions(world);
    // World space is the default, so the points come back unchanged despite the object's offset
    // and scale.
    EXPECT_EQ(world, line.positions);
    line.useWorldSpace = false;
    // The same vector is passed again, so the size check below shows it is refilled, not appended
    // to. Point (1, 0, 1) becomes 10 + 2 * 1 = 12 in x and 2 in z.
    line.WorldPositions(world);
    ASSERT_EQ(world.size(), 2u);
    ExpectNear(world[0], {10, 0, 0});
    ExpectNear(world[1], {12, 0, 2});
}

TEST(PanelOpacityAlpha, NestedPanelsMultiplyAndDisabledOnesDoNotCount) {
    Scene scene;
    SceneObject& outer = scene.CreateObject("outer");
    // Resolve yields a layout only under a canvas, and its result is dereferenced unchecked below.
    outer.AddComponent<Canvas>();
    SceneObject& middle = scene.CreateObject("middle", &outer.transform());
    SceneObject& inner = scene.CreateObject("inner", &middle.transform());
    SceneObject& leaf = scene.CreateObject("leaf", &inner.transform());
    outer.AddComponent<PanelOpacity>().alpha = 0.5f;
    middle.AddComponent<PanelOpacity>().alpha = 0.5f;
    auto& off = inner.AddComponent<PanelOpacity>();
    off.alpha = 0.0f;
    off.SetEnabled(false);
    // 0.5 * 0.5 = 0.25: the disabled panel's zero counts as 1 until it is enabled again. A panel's
    // own alpha is included, as the outer result shows.
    EXPECT_FLOAT_EQ(PanelOpacity::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FLOAT_EQ(PanelOpacity::EffectiveAlpha(outer), 0.5f);
    EXPECT_FLOAT_EQ(UiLayout::Resolve(leaf)->alpha, 0.25f) << "the layout the renderer reads agrees";
    off.SetEnabled(true);
    EXPECT_FLOAT_EQ(PanelOpacity::EffectiveAlpha(leaf), 0.0f);
}

}  // namespace
}  // namespace engine
