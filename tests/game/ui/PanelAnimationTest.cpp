/*
 * Runs a PanelAnimation in a real scene, stepping frames on the scene clock and reading back the
 * body's scale and the popup's active flag. The fixture hides the popup first, so each test has to
 * show it before closing it. Scale checks at half a tween's time compare against the ease
 * evaluated at 0.5, and later ones wait past its end for the exact final value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"
#include "game/ui/PanelAnimation.h"
#include "testsupport/Frames.h"

namespace {

// A popup whose body is the part that scales, authored as the result screens do it.
class AnimatedPanel : public ::testing::Test {
protected:
    AnimatedPanel() {
        // The scale goes to the child while showing and hiding act on the popup, so the tests read
        // the two from different objects.
        animation.panel = engine::Ref<engine::SceneObject>(body);
        animation.openTime = 0.4f;
        animation.openEase = engine::Ease::OutBack;
        animation.openScale = glm::vec3(0.5f);
        animation.closeTime = 0.2f;
        animation.closeEase = engine::Ease::InBack;
        animation.closeScale = glm::vec3(0.0f);
        popup.SetActive(false);
    }

    void RunFor(float seconds) {
        // The small tolerance in the loop keeps float rounding of the clock from adding a frame.
        const float end = scene.clock().Time() + seconds;
        while (scene.clock().Time() < end - 1e-4f) testsupport::TickFrames(scene, 1);
    }

    float BodyScale() const { return body.transform().LocalScale().x; }

    // Declared before the references below, which are initialised from it in this order.
    engine::Scene scene;
    engine::SceneObject& popup = scene.CreateObject("Popup");
    engine::SceneObject& body = scene.CreateObject("Body", &popup.transform());
    PanelAnimation& animation = popup.AddComponent<PanelAnimation>();
};

TEST_F(AnimatedPanel, OpenShowsItAndScalesTheBodyInWithItsEase) {
    animation.Open();
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_FLOAT_EQ(BodyScale(), 0.5f);
    RunFor(0.2f);
    // 0.2 s of the 0.4 s opening is progress 0.5.
    EXPECT_NEAR(BodyScale(), glm::mix(0.5f, 1.0f, engine::Evaluate(engine::Ease::OutBack, 0.5f)), 0.02f);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(BodyScale(), 1.0f);
}

TEST_F(AnimatedPanel, CloseScalesOutThenHidesAndRunsItsActionFirst) {
    struct Case {
        std::string name;
        bool withAction;
    };
    for (const Case& c : {Case{"Close()", false}, Case{"Close(action)", true}}) {
        SCOPED_TRACE(c.name);
        animation.Open();
        // Outlasts the 0.4 s opening, so the close starts from full scale; the second case reopens
        // the popup the first left hidden.
        RunFor(0.5f);
        bool acted = false;
        bool shownWhileActing = false;
        if (c.withAction) {
            animation.Close([&] {
                // Captured here because, once the close has ended, the flags alone could not tell
                // which came first.
                acted = true;
                shownWhileActing = popup.ActiveSelf();
            });
        } else {
            animation.Close();
        }
        RunFor(0.1f);
        EXPECT_TRUE(popup.ActiveSelf());
        EXPECT_NEAR(BodyScale(), glm::mix(1.0f, 0.0f, engine::Evaluate(engine::Ease::InBack, 0.5f)), 0.02f);
        RunFor(0.15f);
        EXPECT_FALSE(popup.ActiveSelf());
        EXPECT_FLOAT_EQ(BodyScale(), 0.0f);
        EXPECT_EQ(acted, c.withAction);
        EXPECT_EQ(shownWhileActing, c.withAction) << "the action runs before the panel is hidden";
    }
}

TEST_F(AnimatedPanel, OpeningDuringACloseKeepsThePanelOpen) {
    animation.Open();
    RunFor(0.5f);
    bool acted = false;
    animation.Close([&acted] { acted = true; });
    RunFor(0.1f);
    animation.Open();
    // Longer than both the 0.1 s left of the close and the whole opening, so a surviving close
    // would have hidden the popup and set the flag by now.
    RunFor(0.5f);
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_FLOAT_EQ(BodyScale(), 1.0f);
    EXPECT_FALSE(acted) << "the cut-short close is over";
}

TEST_F(AnimatedPanel, APanelNeverOpenedAndLeftEmptyClosesItsOwnObject) {
    // With no panel assigned, closing falls back to the component's own object and stores it in
    // the field, as the last check shows.
    animation.panel.Reset();
    popup.SetActive(true);
    bool acted = false;
    animation.Close([&acted] { acted = true; });
    RunFor(0.25f);
    EXPECT_TRUE(acted);
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(animation.panel.Get(), &popup);
}

}  // namespace
