/*
 * Plays the tutorial inside a rendered game and checks what the player would see, both in the
 * pixels of a frame and in the layout rectangles behind it. A test starts a first launch or a
 * returning player, ticks the scene until the wanted state is reached, renders, and samples points
 * projected through the camera or taken from interface objects. Screen points grow upward and
 * image rows downward, so positions pass through PixelAt or CentreOf before a pixel is read. The
 * singletons are fetched after the game has been started, and a test returns at once when Ready()
 * is false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/audio/GameSettings.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradePanel.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// The hand is a light glyph on a dark rim; its palm lies below and a little right of the fingertip.
bool IsHandFace(glm::vec3 c) {
    return c.x > 0.92f && c.y > 0.9f && c.z > 0.8f;
}
// The cap on blue keeps plain white out. The range still overlaps the hand's: (0.95, 0.92, 0.85)
// passes both, so colour alone does not tell the card from the hand and the tests depend on where
// they sample.
bool IsBoxCream(glm::vec3 c) {
    return c.x > 0.9f && c.y > 0.85f && c.z > 0.7f && c.z < 0.88f;
}
// Blue under 0.45 separates a lit cell from the card's cream, which needs blue above 0.7.
bool IsLitCell(glm::vec3 c) {
    return c.x > 0.85f && c.y > 0.75f && c.z < 0.45f;
}

class ClientTutorialRender : public GameRenderTest {
protected:
    // The object must carry a RectTransform, as the result of the lookup is dereferenced directly.
    static engine::UiRect RectOf(const engine::SceneObject& object) {
        return engine::UiLayout::ScreenRect(*object.GetComponent<engine::RectTransform>());
    }
    // Both axes need a positive extent, so rectangles that merely share an edge do not count as
    // overlapping.
    static bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
        const glm::vec2 size = a.Intersect(b).Size();
        return size.x > 0.0f && size.y > 0.0f;
    }
    // The first step's hand on the screen, the level under way.
    bool RunToTheFirstHand() {
        game.BuildFirstLaunch();
        glm::vec2 fingertip;
        // The call serves as the wait condition and also fills in the point. It is asked once more
        // after the loop, so running out of the 1200 frames comes back as false.
        for (int frame = 0; frame < 1200 && !TutorialManager::Instance()->HandScreenPoint(fingertip); ++frame)
            testsupport::TickFrames(game.Scene(), 1);
        return TutorialManager::Instance()->HandScreenPoint(fingertip);
    }

    // Light pixels of the hand's face in a box around its palm.
    int HandFacePixels(const Pixels& pixels) const {
        glm::vec2 fingertip;
        // Without a hand the count is 0, which fails the callers' lower bound of 500 instead of
        // sampling around an unset point.
        if (!TutorialManager::Instance()->HandScreenPoint(fingertip)) return 0;
        // The offset is in screen space, where minus 45 is downward. It is added before PixelAt
        // turns the point into an image position.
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
    // An empty list would let the loop below pass without checking a single cell.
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
    // The corner with the higher offset comes first: offsets grow upward and rows downward, so
    // this is the top left, then the bottom right.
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
    // The fingertip and the rectangle are both in screen space, so they compare without a trip
    // through PixelAt.
    EXPECT_TRUE(engine::UiLayout::ScreenRect(*button).Contains(fingertip));
}

// The settings popup opened during a step does not point into it: its card and hand stand back until
// it closes, and the hand no longer points at RESTART.
TEST_F(ClientTutorialRender, TheSettingsPopupHidesTheStepsCardAndHandWhileItIsOpen) {
    if (!Ready()) return;
    ASSERT_TRUE(RunToTheFirstHand());
    engine::Scene& scene = game.Scene();
    const TutorialManager& tutorial = *TutorialManager::Instance();
    glm::vec2 fingertip;
    ASSERT_TRUE(tutorial.HandScreenPoint(fingertip));
    // Taken while the card is up and kept, so that the same pixel can be read again from the frame
    // in which the card is hidden.
    const glm::ivec2 box = CentreOf(tutorial.TextBox->object(), {-200.0f, 0.0f});
    const auto* settings = scene.FindComponent<GameSettings>();
    testsupport::TapCentre(scene, UIManager::Instance()->settingsButton->object());
    testsupport::TickFrames(scene, 72);
    // The popup has to be open before the frame is judged, or the missing hand and card would be
    // checked against the wrong state.
    ASSERT_TRUE(settings->Isopen);
    const Pixels pixels = Render("tutorial-settings-open");
    EXPECT_FALSE(tutorial.HandScreenPoint(fingertip)) << "the hand points nowhere";
    // Nothing as light as the hand's face outside the popup's cream card and its close button: the
    // world behind is dimmed.
    const engine::UiRect card = RectOf(*settings->mainPanel);
    const engine::UiRect close = RectOf(settings->closeButton->object());
    // One rectangle around both the card and its close button, so a button reaching past the
    // card's edge is still left out of the count.
    const glm::vec2 low = glm::min(card.min, close.min), high = glm::max(card.max, close.max);
    // Matches in the whole image less those inside the rectangle leave the ones outside it. The y
    // values swap because high.y is the upper edge on the screen and so the smaller row.
    const int light = pixels.Count(IsHandFace) -
                      pixels.CountIn(PixelAt({low.x, high.y}), PixelAt({high.x, low.y}), IsHandFace);
    EXPECT_EQ(light, 0) << "no hand drawn";
    EXPECT_FALSE(IsBoxCream(pixels.At(box))) << "no instruction box over the dimmed level";
    const engine::SceneObject& title = *scene.Find("SettingsTitle");
    EXPECT_GT(pixels.CountIn(CentreOf(title, {-120.0f, 20.0f}), CentreOf(title, {120.0f, -20.0f}),
                             [](glm::vec3 c) { return Pixels::Luma(c) > 0.9f; }),
              100)
        << "the popup's title in sight";

    testsupport::TapCentre(scene, settings->closeButton->object());
    testsupport::TickFrames(scene, 72);
    ASSERT_FALSE(settings->Isopen);
    EXPECT_TRUE(tutorial.HandScreenPoint(fingertip)) << "closed, the step shows again";
    EXPECT_TRUE(tutorial.TextBox->object().ActiveInHierarchy());
}

// The turn banners slide through under the step's card, not behind it.
TEST_F(ClientTutorialRender, TheTurnBannerPassesClearOfTheStepsCard) {
    if (!Ready()) return;
    game.BuildFirstLaunch();
    engine::Scene& scene = game.Scene();
    const TutorialManager& tutorial = *TutorialManager::Instance();
    const engine::RectTransform& turn = *UIManager::Instance()->TurnInfo;
    // The banner counts as held only when it is active and within half a unit of its centre
    // position, which leaves out the frames in which it slides. The card has to be up at the same
    // moment.
    const auto holding = [&] {
        return tutorial.TextBox->object().ActiveInHierarchy() && turn.object().Child(0).ActiveSelf() &&
               std::abs(turn.anchoredPosition.x) < 0.5f;
    };
    for (int frame = 0; frame < 1200 && !holding(); ++frame) testsupport::TickFrames(scene, 1);
    // No frame is ticked between this check and the render, so the picture shows the very state
    // that was tested.
    ASSERT_TRUE(holding()) << "YOUR TURN held with the first step's card up";
    const Pixels pixels = Render("tutorial-turn-banner");
    const engine::SceneObject& banner = turn.object().Child(0);
    EXPECT_FALSE(Overlap(RectOf(banner), RectOf(tutorial.TextBox->object())));
    const glm::vec3 middle = pixels.At(CentreOf(banner, {-150.0f, 0.0f}));
    // Card cream cannot pass here: its red is above 0.9 and its blue below 0.88, so blue minus red
    // is negative.
    EXPECT_GT(middle.z, middle.x + 0.2f) << "the player's blue banner shows";
}

// In the upgrade lesson the card sits in the panel the hand points into, clear of its title, its close
// button and the buy button the lesson asks for.
TEST_F(ClientTutorialRender, TheUpgradeLessonsCardLeavesThePanelsTitleAndButtonsInSight) {
    if (!Ready()) return;
    // The purchase later in this test has to be paid for, and it is what moves the lesson on to
    // ClosePanel.
    PlayerPrefs::SetInt("Coins", 300);
    game.StartReturning(1, false);
    game.RunUntilTheLoadingScreenHides();
    engine::Scene& scene = game.Scene();
    const TutorialManager& tutorial = *TutorialManager::Instance();
    testsupport::TapCentre(scene, MapCanvas::Instance()->upgradeButton->object());
    testsupport::TickFrames(scene, 180);
    // The rectangles below are meaningful only for this stage, so a lesson that has not advanced
    // stops the test here.
    ASSERT_EQ(tutorial.LessonStage(), TutorialManager::Lesson::BuyUpgrade);
    const UpgradePanel& panel = *MapCanvas::Instance()->upgradePanel;
    const engine::SceneObject& title = *scene.Find("UpgradeTitle");
    const engine::UiRect box = RectOf(tutorial.TextBox->object());
    const Pixels buying = Render("tutorial-upgrade-buy");
    EXPECT_FALSE(Overlap(box, RectOf(title))) << "the panel's title";
    EXPECT_FALSE(Overlap(box, RectOf(panel.closeButton->object()))) << "its close button";
    EXPECT_FALSE(Overlap(box, RectOf(tutorial.cardUpgradeButtons.front()->object()))) << "the buy button";
    // Rectangles say nothing about drawing order; the pixel proves that the card is painted over
    // the panel and not under it.
    EXPECT_TRUE(IsBoxCream(buying.At(CentreOf(tutorial.TextBox->object(), {-200.0f, 0.0f}))))
        << "the card shows over the panel";
    EXPECT_GT(HandFacePixels(buying), 500) << "and the hand";

    testsupport::TapCentre(scene, tutorial.cardUpgradeButtons.front()->object());
    testsupport::TickFrames(scene, 60);
    ASSERT_EQ(tutorial.LessonStage(), TutorialManager::Lesson::ClosePanel);
    const Pixels closing = Render("tutorial-upgrade-close");
    // The card's rectangle is read afresh, since the one kept in box belongs to the buying stage.
    EXPECT_FALSE(Overlap(RectOf(tutorial.TextBox->object()), RectOf(panel.closeButton->object())));
    const glm::vec3 close = closing.At(CentreOf(panel.closeButton->object(), {-30.0f, 0.0f}));
    EXPECT_GT(close.x, close.z + 0.2f) << "the red close button the lesson asks for, in sight";
    EXPECT_GT(HandFacePixels(closing), 500) << "the hand on it";
}

}  // namespace
}  // namespace client
