/*
 * Sets up the game with an off-screen renderer and turns a drawn frame into pixels that tests can
 * probe. The window opens before the renderer is made, and a failure to open it skips the test
 * there, leaving the renderer null.
 */
#include "GameRenderTest.h"
#include <fstream>

#include <cstdlib>
#include <vector>

#include "HiddenWindow.h"
#include "client/gl/RenderTarget.h"
#include "client/loop/PngWriter.h"
#include "client/render/RenderAssets.h"
#include "client/text/FontFiles.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/level/GridManager.h"
#include "testsupport/Frames.h"

namespace client {

void GameRenderTest::SetUp() {
    std::string error;
    window = OpenHiddenWindow(error);
    if (!window) GTEST_SKIP() << error;
    ASSERT_TRUE(game.Loaded()) << game.Error();
    renderer = std::make_unique<Renderer>(
        std::make_unique<RenderAssets>(FontFiles::Locate(), game.Content().pictures));
    game.Scene().SetScreenSize(kScreen);
}

Pixels GameRenderTest::Render(const std::string& name) {
    RenderTarget target(kScreen, 4);
    target.Bind();
    renderer->Render(game.Scene(), target.Size());
    std::vector<std::uint8_t> rgba;
    target.ReadPixels(rgba);
    if (const char* dir = std::getenv("MERGEFRONT_RENDER_PNG_DIR"))
        std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
            << PngWriter::Encode(target.Size(), rgba);
    // The buffer is moved away here, so the PNG has to be encoded before this.
    return Pixels(target.Size(), std::move(rgba));
}

void GameRenderTest::StartLevel(int level, int coins) {
    // The coins are stored before the game starts. Ticking one frame at a time then hands control
    // back on the first frame that finds the level's start finished.
    game.Scene().prefs().SetInt("Coins", coins);
    game.StartReturning(level);
    GridManager* grid = GridManager::Instance();
    grid->Init();
    while (!grid->levelStartFinished) testsupport::TickFrames(game.Scene(), 1);
}

glm::ivec2 GameRenderTest::PixelAt(glm::vec2 screen) {
    // Screen y grows upwards and image rows downwards: in 960 rows, y 0 is row 959 and y 959 is
    // row 0.
    return {static_cast<int>(screen.x), kScreen.y - 1 - static_cast<int>(screen.y)};
}

glm::vec2 GameRenderTest::ScreenCentre(const engine::SceneObject& object) {
    return engine::UiLayout::ScreenRect(*object.GetComponent<engine::RectTransform>()).Center();
}

glm::ivec2 GameRenderTest::CentreOf(const engine::SceneObject& object, glm::vec2 offset) {
    return PixelAt(ScreenCentre(object) + offset);
}

}  // namespace client
