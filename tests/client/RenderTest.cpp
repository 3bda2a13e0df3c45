#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "DemoScene.h"
#include "client/gl/GlErrors.h"
#include "client/gl/RenderTarget.h"
#include "client/loop/PngWriter.h"
#include "client/platform/Window.h"
#include "client/render/Renderer.h"

namespace client {
namespace {

// Renders off-screen in a hidden window; skipped where no display can be opened (run under xvfb-run).
class ClientRender : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            Window::Options options;
            options.visible = false;
            options.vsync = false;
            window = std::make_unique<Window>(options);
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << e.what();
        }
        renderer = std::make_unique<Renderer>(std::make_unique<RenderAssets>(FontFiles::Locate()));
        target = std::make_unique<RenderTarget>(glm::ivec2(540, 960), 4);
    }

    std::vector<std::uint8_t> Render(DemoScene& demo) {
        target->Bind();
        renderer->Render(demo.scene, target->Size());
        std::vector<std::uint8_t> pixels;
        target->ReadPixels(pixels);
        return pixels;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderTarget> target;
};

TEST_F(ClientRender, DemoLevelDrawsWithoutGlErrors) {
    DemoScene demo;
    for (int i = 0; i < 30; ++i) demo.Tick();
    const std::vector<std::uint8_t> pixels = Render(demo);
    EXPECT_EQ(GlErrors::Drain("after the demo frame"), 0);
    PngWriter::Write("client_demo.png", target->Size(), pixels);
}

}  // namespace
}  // namespace client
