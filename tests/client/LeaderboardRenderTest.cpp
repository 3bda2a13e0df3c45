#include <gtest/gtest.h>

#include <string>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/time/Clock.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

using Quillsend::FakeLeaderboard::Item;
using Quillsend::FakeLeaderboard::Leaderboard;
using Quillsend::FakeLeaderboard::Popup;

// The map's leaderboard over a returning player's map, in the middle of the player's travel and
// after it has landed.
class ClientLeaderboardRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        game.StartReturning(3);
        game.RunUntilTheLoadingScreenHides();
        board = Leaderboard::Instance();
    }

    void RunFor(float seconds) { testsupport::RunFor(game.Scene(), seconds); }

    const Item& PlayersRow(int oldRank, int newRank) const {
        const Popup& popup = *board->CurrentPopup();
        const int row =
            Popup::PlayerRow(oldRank >= newRank, newRank, static_cast<int>(popup.allLeaders.size()));
        return *popup.allLeaders[static_cast<std::size_t>(row)];
    }

    // Pixels within half of the centre of the row's icon that are near its colour.
    static int NearColourAroundIcon(const Pixels& pixels, const Item& row, glm::vec4 colour) {
        const glm::ivec2 c = CentreOf(row.icon->object());
        return pixels.CountIn(c - glm::ivec2(16), c + glm::ivec2(16),
                              [colour](glm::vec3 p) { return glm::length(p - glm::vec3(colour)) < 0.2f; });
    }

    Leaderboard* board = nullptr;
};

// No gap where the flags are: the player's row shows its rank icon there, green for a rise and red
// for a fall, as the floating row did on its way.
TEST_F(ClientLeaderboardRender, ThePlayersRowShowsItsRankIconInTheFlagsColumn) {
    const auto& data = game.Content().leaderboard;
    struct Move {
        int oldRank, newRank;
        glm::vec4 colour;
        const char* name;
    };
    for (const Move& move : {Move{120, 115, data.rankUpColor, "leaderboard-rise"},
                             Move{100, 103, data.rankDownColor, "leaderboard-fall"}}) {
        SCOPED_TRACE(move.name);
        board->Show(move.oldRank, move.newRank, {});
        RunFor(0.9f);
        Render(std::string(move.name) + "-travel");
        RunFor(1.5f);
        const Pixels pixels = Render(move.name);
        EXPECT_EQ(GlErrors::Drain("after the leaderboard frame"), 0);
        const Item& player = PlayersRow(move.oldRank, move.newRank);
        ASSERT_TRUE(player.content->ActiveInHierarchy()) << "landed";
        EXPECT_GT(NearColourAroundIcon(pixels, player, move.colour), 60);
        board->Hide({});
        RunFor(0.5f);
    }
}

}  // namespace
}  // namespace client
