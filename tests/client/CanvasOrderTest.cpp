/*
 * Checks that drawing and tapping agree on which of two overlapping canvases lies on top.
 * TopColourAt sends the scene through the collector and reads the winner from the collected
 * vertices, while PickedAt asks the picker about the same point. Both take the scene as it stands
 * at the call, so a test can change a canvas and compare again.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFontTest.h"
#include "client/models/ModelLibrary.h"
#include "client/render/SceneCollector.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPicker.h"

namespace client {
namespace {

// Two full-screen buttons on canvases of equal sortingOrder. "Red" is made before "Blue" but hangs
// under a root made even earlier, so creation order and tree order disagree about which is on top.
class OverlappingCanvases : public UiFontTest {
protected:
    OverlappingCanvases() {
        scene.SetScreenSize({540, 960});
        // The objects are made in the order Holder, Blue, Red, but a walk of the tree meets Red
        // under Holder before it reaches Blue.
        engine::SceneObject& holder = scene.CreateObject("Holder");
        AddButtonCanvas("Blue", nullptr, kBlue);
        AddButtonCanvas("Red", &holder, kRed);
    }

    void AddButtonCanvas(const std::string& name, engine::SceneObject* parent, glm::vec4 colour) {
        engine::SceneObject& canvas = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& button = scene.CreateObject(name + "Button", &canvas.transform());
        auto& rect = button.AddComponent<engine::RectTransform>();
        rect.anchorMin = glm::vec2(0.0f);
        rect.anchorMax = glm::vec2(1.0f);
        rect.sizeDelta = glm::vec2(0.0f);
        button.AddComponent<engine::Image>().color = colour;
        button.AddComponent<engine::Button>();
    }

    // The colour of the last screen quad drawn over the point.
    glm::vec4 TopColourAt(glm::vec2 point) {
        PortraitTiles portraits;
        collector.Collect(scene, list, portraits);
        glm::vec4 top(0.0f);
        const auto& vertices = list.quads.Vertices();
        for (const QuadBuffer::Run& run : list.quads.LayerRuns(QuadBuffer::Layer::Screen)) {
            for (std::uint32_t i = run.first; i + 2 < run.first + run.count; i += 3) {
                glm::vec2 low(vertices[i].position), high(low);
                for (std::uint32_t k = 1; k < 3; ++k) {
                    low = glm::min(low, glm::vec2(vertices[i + k].position));
                    high = glm::max(high, glm::vec2(vertices[i + k].position));
                }
                // The test uses the triangle's bounding box, which for either half of an upright
                // rectangle is the whole rectangle. A later hit overwrites an earlier one; with no
                // hit the zero colour stays, which equals neither button's.
                if (glm::all(glm::greaterThanEqual(point, low)) && glm::all(glm::lessThanEqual(point, high)))
                    top = vertices[i].colour;
            }
        }
        return top;
    }

    std::string PickedAt(glm::vec2 point) {
        // A null from the picker or a failed cast gives an empty name, which matches neither
        // button.
        auto* hit = dynamic_cast<engine::Component*>(engine::PickUi(scene, point));
        return hit ? hit->object().Name() : "";
    }

    static constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Scene scene;
    ModelLibrary models;
    // Built from models, which must therefore stay declared above it, and from pointers that the
    // base fixture must have set by the end of its constructor.
    SceneCollector collector{models, *font, *pictures};
    DrawList list;
};

TEST_F(OverlappingCanvases, TheCanvasDrawnOnTopIsTheOneATapHits) {
    const glm::vec2 point(270.0f, 480.0f);
    const glm::vec4 drawn = TopColourAt(point);
    ASSERT_TRUE(drawn == kBlue || drawn == kRed);
    EXPECT_EQ(PickedAt(point), drawn == kBlue ? "BlueButton" : "RedButton");
    EXPECT_EQ(drawn, kBlue) << "ties go by the scene tree: Blue's root comes after Red's";

    scene.Find("Red")->GetComponent<engine::Canvas>()->sortingOrder = 1;
    EXPECT_EQ(TopColourAt(point), kRed);
    EXPECT_EQ(PickedAt(point), "RedButton");
}

}  // namespace
}  // namespace client
