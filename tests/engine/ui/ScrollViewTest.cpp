/*
 * Drives a ScrollView with a simulated pointer and checks where its content ends up. ScrollScene
 * builds the viewport and list, and turns each pointer state into one frame, so a test is a series
 * of frames with a known offset. The screen is half the reference size, so one screen pixel counts
 * as two reference units in the expected values. The cases go from clamped dragging and normalized
 * positions through inertia and elastic movement to a press shared with a button inside the list.
 * Tests that need the exact mid-range place where a drag ends switch inertia off first, or the
 * content would coast on after the release.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <ostream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// On a 540x960 screen (scale 0.5): an 800x1000 viewport centred on the canvas, [140,460]-[940,1460]
// in reference pixels, holding a list 3000 high pinned to its top, so it scrolls 2000 vertically.
class ScrollScene {
public:
    explicit ScrollScene(float contentHeight = 3000.0f) : ui({540, 960}) {
        viewport = &ui.AddElement("viewport", ui.canvas.object(),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 1000}});
        viewport->AddComponent<Image>();
        scroll = &viewport->AddComponent<ScrollView>();
        // The x anchors span the viewport and the size adds 0, so the list is as wide as the
        // viewport. With its pivot on the top edge, a positive anchored y lifts the list and
        // brings lower rows into view. The leading `&` applies to the whole chain, so this stores
        // the address of the RectTransform, not of the object.
        content =
            &ui.AddElement("content", *viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentHeight}})
                 .GetComponent<RectTransform>()[0];
        scroll->content = content;
        // The content is assigned before this frame, so the view has run once with its list when a
        // test sends its first input.
        ui.Tick();
    }

    // One call is one frame: the state is set first and the tick then consumes it. Two calls
    // without a change in position stand for a pointer held still.
    void Pointer(glm::vec2 screen, bool held) {
        ui.scene.input().SetPointer(screen, held);
        ui.Tick();
    }
    // Press at the viewport's centre, move by a screen offset in one frame, release there.
    void Drag(glm::vec2 screenOffset) {
        Pointer(kCentre, true);
        Pointer(kCentre + screenOffset, true);
        // Released where the last move ended, so this frame adds no pointer movement of its own.
        Pointer(kCentre + screenOffset, false);
    }

    static constexpr glm::vec2 kCentre{270, 480};

    // Owns the scene, so the three pointers below are borrowed and valid as long as this object
    // lives.
    UiTestScene ui;
    SceneObject* viewport = nullptr;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

// One drag from the centre with the place it must leave the content at. The normalized y runs from
// 1 at the top of the list to 0 at its bottom end.
struct DragCase {
    std::string name;
    float viewportScale;
    glm::vec2 screenOffset;
    glm::vec2 expectedAnchored;
    float expectedNormalizedY;
};

// GoogleTest finds this overload through the argument's namespace, so a failing case prints its
// name instead of its bytes.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(ScrollDrag, MovesTheContentWithThePointerWithinItsRange) {
    const DragCase& c = GetParam();
    ScrollScene s;
    s.scroll->inertia = false;
    // The viewport's pivot is its centre, so it shrinks around the point where the drag presses
    // and the press still lands on it.
    s.viewport->transform().SetLocalScale({c.viewportScale, c.viewportScale, 1});
    s.Drag(c.screenOffset);
    EXPECT_NEAR(s.content->anchoredPosition.x, c.expectedAnchored.x, 1e-3f);
    EXPECT_NEAR(s.content->anchoredPosition.y, c.expectedAnchored.y, 1e-3f);
    // The stored field and the freshly asked value must agree. For 50 pixels up the content moves
    // 100 of its 2000 units, which gives 1 - 100 / 2000 = 0.95.
    EXPECT_NEAR(s.scroll->normalizedPosition.y, c.expectedNormalizedY, 1e-4f);
    EXPECT_NEAR(s.scroll->CurrentNormalizedPosition().y, c.expectedNormalizedY, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollDrag,
                         ::testing::ValuesIn(std::vector<DragCase>{
                             {"up by 50 screen pixels", 1.0f, {0, 50}, {0, 100}, 0.95f},
                             {"down at the top stays", 1.0f, {0, -50}, {0, 0}, 1.0f},
                             {"far up stops at the bottom end", 1.0f, {0, 5000}, {0, 2000}, 0.0f},
                             {"sideways does not scroll a vertical view", 1.0f, {100, 0}, {0, 0}, 1.0f},
                             // 50 screen px = 100 canvas px = 200 units of the half-scaled content
                             {"inside a half-scaled viewport", 0.5f, {0, 50}, {0, 200}, 0.9f},
                         }));

TEST(ScrollViewPosition, SetNormalizedPositionClampsAndReadsBackAfterLayout) {
    ScrollScene s;
    s.scroll->SetNormalizedPosition({0, 0.25f});
    // Read without a tick in between, so the setter has to move the content at once: (1 - 0.25) *
    // 2000 = 1500.
    EXPECT_NEAR(s.content->anchoredPosition.y, 1500.0f, 1e-3f);
    s.ui.Tick();
    EXPECT_NEAR(s.scroll->normalizedPosition.y, 0.25f, 1e-5f);
    // Below the range, so it counts as 0 and the content goes to its bottom end at 2000.
    s.scroll->SetNormalizedPosition({0, -3.0f});
    EXPECT_NEAR(s.content->anchoredPosition.y, 2000.0f, 1e-3f);
    s.content->anchoredPosition = {0, 0};  // the game snaps the list back to its start
    s.ui.Tick();
    // The content was moved behind the view's back, and one frame is enough for the field to
    // follow it back to 1.
    EXPECT_NEAR(s.scroll->normalizedPosition.y, 1.0f, 1e-5f);
}

TEST(ScrollViewPosition, ContentThatFitsDoesNotScroll) {
    // 500 units in a viewport of 1000 leave no range. The comparisons below are exact because the
    // content must not be touched, and the normalized y must stay at 1 instead of coming from a
    // division by a zero range.
    ScrollScene s(500.0f);
    s.Drag({0, 100});
    EXPECT_EQ(s.content->anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(s.scroll->normalizedPosition, glm::vec2(0.0f, 1.0f));
}

TEST(ScrollViewPosition, DisabledViewDoesNotDrag) {
    ScrollScene s;
    s.scroll->SetEnabled(false);
    s.Drag({0, 100});
    EXPECT_EQ(s.content->anchoredPosition, glm::vec2(0.0f));
    s.scroll->SetEnabled(true);
    // The first drag ended with a release, so this is a fresh press that the enabled view takes up
    // before it is switched off.
    s.Pointer(ScrollScene::kCentre, true);
    s.scroll->SetEnabled(false);  // turned off mid-drag
    s.Pointer(ScrollScene::kCentre + glm::vec2(0, 100), true);
    EXPECT_EQ(s.content->anchoredPosition, glm::vec2(0.0f));
}

TEST(ScrollViewInertia, AFlingCoastsSlowsAndStopsInRange) {
    ScrollScene s;
    s.Drag({0, 10});
    // Read after the release frame, so the next tick measures pure coasting with no pointer
    // involved.
    const float released = s.content->anchoredPosition.y;
    s.ui.Tick();
    const float firstCoast = s.content->anchoredPosition.y - released;
    EXPECT_GT(firstCoast, 0.0f);
    for (int frame = 0; frame < 30; ++frame) s.ui.Tick();
    // Compares the movement of a single later frame with that of the first coasting frame, not the
    // total distances.
    const float before = s.content->anchoredPosition.y;
    s.ui.Tick();
    EXPECT_LT(s.content->anchoredPosition.y - before, firstCoast) << "slows down";
    for (int frame = 0; frame < 1200; ++frame) s.ui.Tick();
    // Exactly zero: the coasting has to end, not just fade towards zero.
    EXPECT_EQ(s.scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_LE(s.content->anchoredPosition.y, 2000.0f);
}

TEST(ScrollViewInertia, AFlingIntoTheEndStopsThere) {
    ScrollScene s;
    // Starts at 0.98 * 2000 = 1960, so 40 units are left while the drag asks for 60.
    s.scroll->SetNormalizedPosition({0, 0.02f});
    s.Drag({0, 30});
    s.ui.Tick();
    EXPECT_NEAR(s.content->anchoredPosition.y, 2000.0f, 1e-3f);
    EXPECT_EQ(s.scroll->Velocity().y, 0.0f);
}

struct ElasticCase {
    std::string name;
    float contentHeight;
    float startNormalizedY;
    float screenMove;  // held there, then let go
    float rest;        // the content's anchored y it springs back to
};

void PrintTo(const ElasticCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollElastic : public ::testing::TestWithParam<ElasticCase> {};

// Pulled past its range the content follows the pointer by less and less; let go, it springs back
// to exactly its rest without swinging past it, in well under a second.
TEST_P(ScrollElastic, AContentPulledPastItsRangeFollowsWithResistanceAndSpringsBack) {
    const ElasticCase& c = GetParam();
    ScrollScene s(c.contentHeight);
    s.scroll->movement = ScrollView::Movement::Elastic;
    s.scroll->SetNormalizedPosition({0, c.startNormalizedY});
    // The start must be the rest itself, since the pulls and the spring back are measured from it.
    ASSERT_NEAR(s.content->anchoredPosition.y, c.rest, 1e-3f);
    s.Pointer(ScrollScene::kCentre, true);
    float previous = c.rest;
    float previousPull = 0.0f;
    for (int step = 1; step <= 8; ++step) {
        // Eight equal pointer steps, for 150 pixels 18.75 each or 37.5 reference units, so any
        // difference between the pulls comes from the resistance.
        s.Pointer(ScrollScene::kCentre + glm::vec2(0, c.screenMove * static_cast<float>(step) / 8.0f), true);
        const float pulled = std::abs(s.content->anchoredPosition.y - previous);
        EXPECT_GT(pulled, 0.0f) << "step " << step;
        if (step > 1) {
            EXPECT_LT(pulled, previousPull + 1e-3f) << "each step pulls less than the last";
        }
        previousPull = pulled;
        previous = s.content->anchoredPosition.y;
    }
    const float held = s.content->anchoredPosition.y - c.rest;
    EXPECT_GT(std::abs(held), 20.0f);
    // For 150 pixels the pointer covers 300 reference units, and the content must stay under 180
    // of them.
    EXPECT_LT(std::abs(held), std::abs(c.screenMove) * 2.0f * 0.6f) << "less than the pointer's way";
    s.Pointer(ScrollScene::kCentre + glm::vec2(0, c.screenMove), true);
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.y - c.rest, held) << "held, it stays";
    s.Pointer(ScrollScene::kCentre + glm::vec2(0, c.screenMove), false);
    for (int frame = 0; frame < 60; ++frame) {
        s.ui.Tick();
        // The offset and the held pull have the same sign until the content crosses its rest, so a
        // negative product means a swing to the other side, whichever way it was pulled.
        EXPECT_GE((s.content->anchoredPosition.y - c.rest) * held, 0.0f) << "no swing past the rest";
    }
    EXPECT_NEAR(s.content->anchoredPosition.y, c.rest, 1e-3f) << "half a second later it is back";
    EXPECT_EQ(s.scroll->Velocity(), glm::vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollElastic,
                         ::testing::ValuesIn(std::vector<ElasticCase>{
                             {"a content the size of the viewport, pulled down", 1000.0f, 1.0f, -150.0f,
                              0.0f},
                             {"a content the size of the viewport, pulled up", 1000.0f, 1.0f, 150.0f, 0.0f},
                             {"a long list past its top", 3000.0f, 1.0f, -150.0f, 0.0f},
                             {"a long list past its bottom end", 3000.0f, 0.0f, 150.0f, 2000.0f},
                         }));

TEST(ScrollElasticInRange, ADragInsideTheRangeTracksThePointerAndHidingPutsTheContentBack) {
    ScrollScene s;
    s.scroll->movement = ScrollView::Movement::Elastic;
    s.scroll->inertia = false;
    s.Drag({0, 50});
    EXPECT_NEAR(s.content->anchoredPosition.y, 100.0f, 1e-3f) << "as a clamped view would";
    // Back to the top, so the next downward pull leaves the range from its first pixel.
    s.scroll->SetNormalizedPosition({0, 1.0f});
    s.Pointer(ScrollScene::kCentre, true);
    s.Pointer(ScrollScene::kCentre + glm::vec2(0, -100), true);
    ASSERT_LT(s.content->anchoredPosition.y, -10.0f);
    s.viewport->SetActive(false);  // the screen closed mid-pull
    // No tick follows the deactivation, so the content must be put back while the view is being
    // hidden.
    EXPECT_NEAR(s.content->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST(ScrollViewButtons, ATapClicksAndADragScrollsInstead) {
    struct Case {
        std::string name;
        float screenMove;
        int expectedClicks;
        float expectedScroll;  // reference pixels
    };
    // The drag threshold lies between 6 and 20 screen pixels. Once it is passed the whole way
    // counts: 20 pixels scroll 40 units, with nothing taken off for the threshold.
    const std::vector<Case> cases = {
        {"small wobble still clicks", 6.0f, 1, 0.0f},
        {"past the threshold it scrolls", 20.0f, 0, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollScene s;
        s.scroll->inertia = false;
        // The row covers the top 1000 units of the list, which is the whole visible part, so the
        // press at the centre lands on the button.
        SceneObject& row =
            s.ui.AddElement("row", s.content->object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
        row.AddComponent<Image>();
        int clicks = 0;
        row.AddComponent<Button>().AddListener([&] { ++clicks; });
        s.Drag({0, c.screenMove});
        EXPECT_EQ(clicks, c.expectedClicks);
        EXPECT_NEAR(s.content->anchoredPosition.y, c.expectedScroll, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
