#include <gtest/gtest.h>

#include <string>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MapCanvas.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// The hand is a light glyph on a dark rim; its palm lies below and a little right of the fingertip.
bool IsHandFace(glm::vec3 c) {
    return c.x > 0.92f && c.y > 0.9f && c.z > 0.8f;
}
bool IsBoxCream(glm::vec3 c) {
    return c.x > 0.9f && c.y > 0.85f && c.z > 0.7f && c.z < 0.88f;
}
bool IsLitCell(glm::vec3 c) {
    return c.x > 0.85f && c.y > 0.75f && c.z < 0.45f;
}

class ClientTutorialRender : public GameRenderTest {
protected:
    // Light pixels of the hand's face in a box around its palm.
    int HandFacePixels(const Pixels& pixels) const {
        glm::vec2 fingertip;
        if (!TutorialManager::Instance()->HandScreenPoint(fingertip)) return 0;
        const glm::ivec2 palm = PixelAt(fingertip + glm::vec2(8.0f, -45.0f));
        return pixels.CountIn(palm - glm::ivec2(28), palm + glm::ivec2(28), IsHandFace);
    }
};

TEST_F(ClientTutorialRender, TheFirstStepPointsTheHandFromThePieceAtTheLitCellsUnderItsInstruction) {
    if (!Ready()) return;
    game.BuildFirstLaunch();
    engine::Scene& scene = game.Scene();
    const TutorialManager& tutorial = *TutorialManager::Instance();
    glm::vec2 fingertip;
    for (int frame = 0; frame < 1200 && !tutorial.HandScreenPoint(fingertip); ++frame)
        testsupport::TickFrames(scene, 1);
    // Halfway along its way from the piece.
    testsupport::TickFrames(scene, 80);
    const Pixels pixels = Render("tutorial-first-step");
    EXPECT_EQ(GlErrors::Drain("after the tutorial frame"), 0);

    EXPECT_GT(HandFacePixels(pixels), 500) << "the hand";
    ASSERT_FALSE(tutorial.highlightedGridcell.empty());
    const engine::Camera& camera = *engine::Camera::Main(scene);
    for (const auto& cell : tutorial.highlightedGridcell) {
        const glm::vec2 at(camera.WorldToScreenPoint(cell->transform().Position()));
        // Off the middle, where the hand's line runs.
        EXPECT_TRUE(IsLitCell(pixels.At(PixelAt(at + glm::vec2(22.0f, -12.0f))))) << "a lit cell";
    }
    const engine::SceneObject& box = tutorial.TextBox->object();
    EXPECT_TRUE(IsBoxCream(pixels.At(CentreOf(box, {-200.0f, 0.0f})))) << "the instruction box";
    const engine::SceneObject& message = tutorial.infoText->object();
    EXPECT_GT(pixels.CountIn(CentreOf(message, {-200.0f, 8.0f}), CentreOf(message, {200.0f, -8.0f}),
                             [](glm::vec3 c) { return Pixels::Luma(c) < 0.35f; }),
              300)
        << "its message in ink";
}

TEST_F(ClientTutorialRender, TheUpgradeLessonPointsAtTheMapsUpgradeButton) {
    if (!Ready()) return;
    game.StartReturning(1, false);
    game.RunUntilTheLoadingScreenHides();
    testsupport::TickFrames(game.Scene(), 60);
    const Pixels pixels = Render("tutorial-upgrade-lesson");
    EXPECT_GT(HandFacePixels(pixels), 500) << "the hand";
    glm::vec2 fingertip;
    ASSERT_TRUE(TutorialManager::Instance()->HandScreenPoint(fingertip));
    const auto* button = MapCanvas::Instance()->upgradeButton->object().GetComponent<engine::RectTransform>();
    EXPECT_TRUE(engine::UiLayout::ScreenRect(*button).Contains(fingertip));
}

}  // namespace
}  // namespace client
