#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/core/Coins.h"
#include "game/ui/MapCanvas.h"
#include "testsupport/FlyingCoins.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// The map's coin shower on screens of several shapes: each coin flies through the world, and where
// the camera sees it last, just as it lands, is the counter's coin icon as the canvas draws it.
class CoinLanding : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(CoinLanding, EveryCoinLandsOnTheCountersIcon) {
    testsupport::RealGame game;
    ASSERT_TRUE(game.Loaded()) << game.Error();
    game.Scene().SetScreenSize(GetParam());
    game.StartReturning(3);
    testsupport::TickFrames(game.Scene(), 60);
    MapCanvas& map = *MapCanvas::Instance();
    Coins::SetCoins(300);
    MapCanvas::WonCoins = 100;
    map.ReInit();
    const engine::UiRect icon =
        engine::UiLayout::ScreenRect(*map.coinImage->GetComponent<engine::RectTransform>());

    // Fine steps, so that the last place seen is within a few pixels of the landing.
    constexpr float kStep = 0.001f;
    std::map<const engine::SceneObject*, glm::vec2> lastSeen;
    int landed = 0;
    for (float t = 0.0f; t < 3.5f; t += kStep) {
        game.Scene().Tick(kStep);
        const auto coins = testsupport::FlyingCoins(game.Scene());
        const auto onScreen = testsupport::FlyingCoinsOnScreen(game.Scene());
        std::map<const engine::SceneObject*, glm::vec2> seen;
        for (std::size_t i = 0; i < coins.size(); ++i) seen[coins[i]] = onScreen[i];
        for (const auto& [coin, at] : lastSeen) {
            if (seen.count(coin)) continue;
            ++landed;
            EXPECT_LT(glm::distance(at, icon.Center()), 0.25f * icon.Size().y)
                << "landed at " << at.x << "," << at.y << " for the icon at " << icon.Center().x << ","
                << icon.Center().y;
        }
        lastSeen = seen;
    }
    EXPECT_EQ(landed, 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, CoinLanding,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920),
                                           glm::ivec2(1280, 720)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
