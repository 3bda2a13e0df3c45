#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HiddenWindow.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "client/gl/RenderTarget.h"
#include "client/models/UnitModels.h"
#include "client/platform/Window.h"
#include "client/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "testsupport/DemoScene.h"
#include "testsupport/RealContent.h"

namespace client {
namespace {

// Draws the demo level off-screen in a hidden window and looks at the pixels; skipped where no
// window can open (run it under xvfb-run).
class ClientRender : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kScreen{540, 960};

    void SetUp() override {
        std::string error;
        window = OpenHiddenWindow(error);
        if (!window) GTEST_SKIP() << error;
        renderer = std::make_unique<Renderer>(
            std::make_unique<RenderAssets>(FontFiles::Locate(), testsupport::RealContent::Pictures()));
    }

    Pixels Render(int samples) {
        for (int i = 0; i < 30; ++i) demo.Tick();
        RenderTarget target(kScreen, samples);
        target.Bind();
        renderer->Render(demo.scene, target.Size());
        std::vector<std::uint8_t> rgba;
        target.ReadPixels(rgba);
        return Pixels(target.Size(), std::move(rgba));
    }

    // The pixel a world point lands on.
    glm::vec3 At(const Pixels& pixels, glm::vec3 world) const {
        const glm::vec3 screen = engine::Camera::Main(demo.scene)->WorldToScreenPoint(world);
        return pixels.At(glm::ivec2(screen.x, kScreen.y - 1 - static_cast<int>(screen.y)));
    }

    glm::vec3 CellTop(const Pixels& pixels, int cell) const {
        return At(pixels, demo.CellPosition(cell) + glm::vec3(0.3f, 0.1f, 0.3f));
    }

    int FirstUnitOf(int side) const {
        for (std::size_t i = 0; i < demo.sides.size(); ++i) {
            if (demo.sides[i] == side) return static_cast<int>(i);
        }
        return -1;
    }

    // The side of the torso that faces the camera (the player's back, the opponent's front): the
    // steep view hides its centre behind the head.
    glm::vec3 Torso(const Pixels& pixels, int side) const {
        return At(pixels,
                  demo.animators[static_cast<std::size_t>(FirstUnitOf(side))]->transform().Position() +
                      glm::vec3(0.0f, 0.29f, -0.095f) * UnitModels::SizeAt(1));
    }

    DemoScene demo;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(ClientRender, TheBoardShowsBothCheckerboardMaterialsAndTheHighlight) {
    const Pixels pixels = Render(1);
    EXPECT_EQ(GlErrors::Drain("after the demo frame"), 0);
    const glm::vec3 light = CellTop(pixels, 2);
    const glm::vec3 dark = CellTop(pixels, 3);
    for (glm::vec3 green : {light, dark}) {
        EXPECT_GT(green.y, green.x + 0.1f);
        EXPECT_GT(green.y, green.z + 0.2f);
    }
    EXPECT_GT(Pixels::Luma(light), Pixels::Luma(dark) + 0.08f);
    const glm::vec3 highlight = CellTop(pixels, 7);
    EXPECT_GT(highlight.x, 0.7f);
    EXPECT_GT(highlight.y, 0.65f);
    EXPECT_LT(highlight.z, 0.45f);
}

// Orthographic and perspective views draw with their own mesh program.
TEST_F(ClientRender, BothProjectionsShowTheBoardsMaterials) {
    engine::Camera& camera = *engine::Camera::Main(demo.scene);
    camera.fieldOfView = 25.0f;
    for (bool orthographic : {true, false}) {
        camera.orthographic = orthographic;
        const Pixels pixels = Render(1);
        EXPECT_EQ(GlErrors::Drain("after the demo frame"), 0) << orthographic;
        const glm::vec3 light = CellTop(pixels, 2);
        EXPECT_GT(light.y, light.x + 0.1f) << orthographic;
        EXPECT_GT(Pixels::Luma(light), Pixels::Luma(CellTop(pixels, 3)) + 0.08f) << orthographic;
    }
}

TEST_F(ClientRender, UnitsWearTheirSidesColours) {
    const Pixels pixels = Render(1);
    EXPECT_TRUE(Pixels::IsPlayerBlue(Torso(pixels, 0)));
    EXPECT_TRUE(Pixels::IsOpponentRed(Torso(pixels, 1)));
}

TEST_F(ClientRender, MultisampledFramesShowTheSameSceneWithTheHudOnTop) {
    const Pixels pixels = Render(4);
    EXPECT_EQ(GlErrors::Drain("after the multisampled frame"), 0);
    EXPECT_TRUE(Pixels::IsPlayerBlue(Torso(pixels, 0)));
    // The banner's white title on its dark panel, in the top eighth of the screen.
    int white = 0;
    for (int y = 0; y < kScreen.y / 8; ++y) {
        for (int x = 0; x < kScreen.x; ++x) white += Pixels::Luma(pixels.At({x, y})) > 0.9f ? 1 : 0;
    }
    EXPECT_GT(white, 300);
}

}  // namespace
}  // namespace client
