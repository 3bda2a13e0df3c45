#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "Pixels.h"
#include "client/platform/Window.h"
#include "client/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "testsupport/RealGame.h"

namespace client {

// The real game drawn off-screen at 540x960 in a hidden window and read back; skipped where no window
// can open (run it under xvfb-run). With MERGEFRONT_RENDER_PNG_DIR set, every frame is also written
// there as <name>.png, to be looked at.
class GameRenderTest : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kScreen{540, 960};

    // Derived fixtures call this first and stop when it skipped or failed.
    void SetUp() override;
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    Pixels Render(const std::string& name);
    // A returning player with `coins` in the wallet in stored level `level`, started and under way.
    void StartLevel(int level, int coins);

    // The image pixel (top row first) at a screen point, and at the centre of a UI element.
    static glm::ivec2 PixelAt(glm::vec2 screen);
    static glm::vec2 ScreenCentre(const engine::SceneObject& object);
    static glm::ivec2 CentreOf(const engine::SceneObject& object, glm::vec2 offset = glm::vec2(0.0f));
    // Gold as a lit coin or a coin icon shows it.
    static bool IsGold(glm::vec3 c) { return c.x > 0.8f && c.y > 0.55f && c.z < 0.4f; }

    testsupport::RealGame game;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace client
