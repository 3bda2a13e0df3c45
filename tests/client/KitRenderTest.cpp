#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/CharacterUnlockUI.h"
#include "game/units/CharacterData.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// The unlock popup open over the board, and a strip of the kit's icons and buttons.
class ClientKitRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        game.StartReturning();
        BuildIconStrip();
        popup = game.Scene().FindComponent<CharacterUnlockUI>(true);
        ASSERT_NE(popup, nullptr);
        // As a merge into the lancer opens it: with the type's rendered portrait.
        const CharacterData& lancer = *game.Content().FindCharacter("Lancer");
        popup->Show(lancer.Portrait(game.Scene().modelPictures()), "LANCER", "120", "14", nullptr);
        testsupport::TickFrames(game.Scene(), 180);
    }

    void BuildIconStrip() {
        engine::SceneObject& screen = UiKit::Screen(game.Scene(), "KitSample", 50);
        engine::SceneObject& bar =
            UiKit::Panel(screen, "Bar", {{0.0f, -30.0f}, {1040.0f, 180.0f}, {0.5f, 1.0f}}, UiTheme::kPlain)
                ->object();
        const char* icons[] = {"coin", "trophy", "lock", "star", "settings", "sound", "music", "vibration"};
        for (int i = 0; i < 8; ++i) {
            const engine::Ref<engine::Image> icon =
                UiKit::Icon(bar, icons[i],
                            {{-455.0f + 130.0f * static_cast<float>(i), 0.0f}, {110.0f, 110.0f}}, icons[i]);
            icon->shape.shadow = UiTheme::kButtonShadow;
        }
    }

    CharacterUnlockUI* popup = nullptr;
};

TEST_F(ClientKitRender, TheUnlockPopupReadsOverTheDimmedWorld) {
    ASSERT_TRUE(popup->IsShowing());
    const Pixels pixels = Render("kit");
    EXPECT_EQ(GlErrors::Drain("after the kit frame"), 0);
    // The world behind the popup is dimmed to well under half its brightness.
    EXPECT_LT(Pixels::Luma(pixels.At({20, kScreen.y - 20})), 0.35f);
    // The panel's cream body, below its lighter band.
    const glm::vec3 body = pixels.At(CentreOf(*popup->panel, {0.0f, -110.0f}));
    EXPECT_GT(body.x, 0.85f);
    EXPECT_GT(body.x, body.z + 0.1f);
    // The green continue button, and its darker lip below the face.
    const engine::SceneObject& button = popup->continueButton->object();
    EXPECT_TRUE(Pixels::IsGreen(pixels.At(CentreOf(button, {0.0f, 20.0f}))));
    const glm::ivec2 lip = CentreOf(button, {0.0f, -40.0f});
    EXPECT_LT(Pixels::Luma(pixels.At(lip)), Pixels::Luma(pixels.At(CentreOf(button, {0.0f, 20.0f}))));
    // The title: white letters with a dark rim.
    const engine::SceneObject& title = *game.Scene().Find("UnlockTitle");
    const glm::ivec2 t = CentreOf(title);
    int white = 0, dark = 0;
    for (int y = t.y - 25; y <= t.y + 25; ++y) {
        for (int x = t.x - 200; x <= t.x + 200; ++x) {
            const float luma = Pixels::Luma(pixels.At({x, y}));
            white += luma > 0.92f ? 1 : 0;
            dark += luma < 0.2f ? 1 : 0;
        }
    }
    EXPECT_GT(white, 400);
    EXPECT_GT(dark, 400);
}

// Between the lowest glyph of the stats and the top of CONTINUE the card shows only its body: a clear
// band a finger and an eye can tell apart, not numbers resting on the button.
TEST_F(ClientKitRender, TheNewUnitsStatsStandClearOfContinue) {
    const Pixels pixels = Render("kit_stats");
    const glm::ivec2 stats = CentreOf(popup->healthText->object());
    const glm::ivec2 damage = CentreOf(popup->damgageText->object());
    const glm::ivec2 button = CentreOf(popup->continueButton->object());
    const glm::vec3 body = pixels.At(CentreOf(*popup->panel, {0.0f, -110.0f}));
    const auto isBody = [body](glm::vec3 c) { return glm::distance(c, body) < 0.08f; };
    // From the stats' centre down, the first row across both columns that is body alone, then the
    // band of such rows until the button's face begins.
    const int from = std::min(stats.x, damage.x) - 60;
    const int to = std::max(stats.x, damage.x) + 60;
    const auto clearRow = [&](int y) { return pixels.CountIn({from, y}, {to, y + 1}, isBody) == to - from; };
    int y = stats.y;
    while (y < button.y && !clearRow(y)) ++y;
    int band = 0;
    while (y < button.y && clearRow(y)) {
        ++band;
        ++y;
    }
    EXPECT_GE(band, 20) << "pixels of card between the stats and CONTINUE at 540x960";
}

TEST_F(ClientKitRender, IconsComeFromTheIconFontInTheirColours) {
    const Pixels pixels = Render("kit");
    const auto count = [&](const char* icon, auto test) {
        const glm::ivec2 c = CentreOf(*game.Scene().Find(icon));
        int n = 0;
        for (int y = c.y - 25; y <= c.y + 25; ++y) {
            for (int x = c.x - 25; x <= c.x + 25; ++x) n += test(pixels.At({x, y})) ? 1 : 0;
        }
        return n;
    };
    const auto gold = [](glm::vec3 c) { return c.x > 0.8f && c.y > 0.55f && c.z < 0.35f; };
    const auto white = [](glm::vec3 c) { return Pixels::Luma(c) > 0.9f; };
    EXPECT_GT(count("coin", gold), 300);
    EXPECT_GT(count("star", gold), 150);
    for (const char* icon : {"settings", "sound", "music", "vibration"})
        EXPECT_GT(count(icon, white), 150) << icon;
}

}  // namespace
}  // namespace client
