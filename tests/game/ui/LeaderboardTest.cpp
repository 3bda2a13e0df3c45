/*
 * Drives the fake leaderboard from the outside: a rank move goes in through Show, frames are
 * ticked, and the tests read the rows, the floating player row, the scroll position and the stored
 * rank. The popup tests run a RealGame, because the board is a singleton whose ranges, colours and
 * durations come from the game's content; the name, counter and content tests build just the piece
 * they need. Time passes by ticking the scene, so a check made after Show depends on how many
 * frames ran before it. Log output is off while the popup tests run and goes back to Warning
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/content/GameContent.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/leaderboard/Counter.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "tests/game/content/ContentFolder.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

using Quillsend::FakeLeaderboard::Leaderboard;
using Quillsend::FakeLeaderboard::Popup;

// One rank move and the board it must give. Places go up by one per row and trophies go down by
// five, so row i shows trophies + 5 * (playerRow - i), or 0 where that is negative: with 100
// trophies on row 2, row 0 shows 110 and row 9 shows 65.
struct RowsCase {
    const char* name;
    int oldRank;
    int newRank;
    int trophies;
    // Counted from 0. A rise puts the player on row 2 and a fall on row 7, capped at newRank - 1
    // so that the top row is not above place 1: a rise to 1 gives row 0, a fall to 4 gives row 3.
    int playerRow;
    std::vector<int> ranks;  // of the ten rows, top to bottom
    std::vector<int> trophiesShown;
};

const std::vector<RowsCase> kRows = {
    {"up_from_120_to_115",
     120,
     115,
     100,
     2,
     {113, 114, 115, 116, 117, 118, 119, 120, 121, 122},
     {110, 105, 100, 95, 90, 85, 80, 75, 70, 65}},
    {"up_to_first_place",
     4,
     1,
     100,
     0,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {100, 95, 90, 85, 80, 75, 70, 65, 60, 55}},
    {"up_to_second_place",
     7,
     2,
     100,
     1,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {105, 100, 95, 90, 85, 80, 75, 70, 65, 60}},
    {"down_from_100_to_103",
     100,
     103,
     100,
     7,
     {96, 97, 98, 99, 100, 101, 102, 103, 104, 105},
     {135, 130, 125, 120, 115, 110, 105, 100, 95, 90}},
    // The third row from the bottom would put seven rows above fourth place, down to rank -3.
    {"down_near_the_top",
     1,
     4,
     100,
     3,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {115, 110, 105, 100, 95, 90, 85, 80, 75, 70}},
    {"three_trophies",
     120,
     115,
     3,
     2,
     {113, 114, 115, 116, 117, 118, 119, 120, 121, 122},
     {13, 8, 3, 0, 0, 0, 0, 0, 0, 0}},
    // The old place is far below the list: every row under the player's is passed on the way.
    {"up_from_far_below",
     300,
     115,
     100,
     2,
     {113, 114, 115, 116, 117, 118, 119, 120, 121, 122},
     {110, 105, 100, 95, 90, 85, 80, 75, 70, 65}},
    {"down_far",
     100,
     140,
     100,
     7,
     {133, 134, 135, 136, 137, 138, 139, 140, 141, 142},
     {135, 130, 125, 120, 115, 110, 105, 100, 95, 90}},
};

// The places on the screen now: the list's rows that show their content and the floating row while
// it travels.
std::vector<int> ShownPlaces(const Popup& popup) {
    // During the travel the player's own row has its content hidden and the floating row stands in
    // for it; on landing the two swap. Collecting what is active therefore gives the player's
    // place once in both phases, and a repeated value means that two visible rows carry the same
    // number.
    std::vector<int> places;
    for (const auto& row : popup.allLeaders)
        if (row->content->ActiveInHierarchy()) places.push_back(row->placeCounter->Shown());
    if (popup.playerItemContainer->ActiveInHierarchy()) places.push_back(popup.playerRankCounter->Shown());
    return places;
}

// Works on a copy, because sorting is needed to bring equal values together while the caller still
// prints the places in screen order. {115, 113, 115} becomes {113, 115, 115}, and adjacent_find
// stops at the pair. An empty list passes.
bool NoneTwice(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) == values.end();
}

std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (const int v : values) text += std::to_string(v) + " ";
    return text;
}

class LeaderboardRowsTest : public ::testing::TestWithParam<RowsCase> {};

// Through the real popup: the rows it fills, and where the player lands.
TEST_P(LeaderboardRowsTest, RowsCountFromThePlayersPlaceAndNeverAboveFirstOrBelowZeroTrophies) {
    const RowsCase& c = GetParam();
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    testsupport::RealGame game;
    ASSERT_TRUE(game.Loaded()) << game.Error();
    // Stored before Show, since the counts in the rows are worked out from the player's own.
    game.Scene().prefs().SetInt("Trophy", c.trophies);
    game.StartReturning();
    Leaderboard* board = Leaderboard::Instance();
    board->Show(c.oldRank, c.newRank, {});
    // Two frames are enough for the rows to be filled, yet few enough that the floating row still
    // shows the old place, which is checked before the long loop below.
    testsupport::TickFrames(game.Scene(), 2);
    Popup* popup = board->CurrentPopup();
    ASSERT_TRUE(popup->IsShowing());
    // Fatal on a mismatch, because the loops below index the rows and the expected lists with the
    // same i.
    ASSERT_EQ(popup->allLeaders.size(), c.ranks.size());
    for (std::size_t i = 0; i < c.ranks.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(popup->allLeaders[i]->trophyCount->text, std::to_string(c.trophiesShown[i]));
        // The player's landing row is already filled here, but its content stays hidden until the
        // floating row lands on it.
        EXPECT_EQ(popup->allLeaders[i]->content->ActiveSelf(), static_cast<int>(i) != c.playerRow);
    }
    EXPECT_EQ(popup->allLeaders[static_cast<std::size_t>(c.playerRow)]->username->text, "YOU");
    // The floating row shows the old place while the popup grows, counts to the new one while the
    // list scrolls, then lands. The rows it passes give up their number as it goes: no number is on
    // two rows in any frame.
    EXPECT_EQ(popup->playerRankCounter->Shown(), c.oldRank);
    const float step = game.Scene().clock().FixedStep();
    // Two seconds cover the rest of the grow, the scroll and the landing. The places are read
    // after each tick, because a number held by two rows for a single frame would not show in the
    // end state.
    for (float t = 0.0f; t < 2.0f; t += step) {
        game.Scene().Tick(step);
        const std::vector<int> places = ShownPlaces(*popup);
        ASSERT_TRUE(NoneTwice(places)) << "at " << t << " s: " << Joined(places);
    }
    for (std::size_t i = 0; i < c.ranks.size(); ++i)
        EXPECT_EQ(popup->allLeaders[i]->placeCounter->Shown(), c.ranks[i]) << "row " << i;
    EXPECT_EQ(popup->playerRankCounter->Shown(), c.newRank);
    EXPECT_FALSE(popup->playerItemContainer->ActiveSelf());
    EXPECT_TRUE(popup->allLeaders[static_cast<std::size_t>(c.playerRow)]->content->ActiveSelf());
    const float scroll = popup->scrollView->normalizedPosition.y;
    // The y position is 1 at the top of the list and 0 at the bottom. A rise ends at the top and a
    // fall at the bottom; equal ranks would count as a rise.
    EXPECT_NEAR(scroll, c.oldRank >= c.newRank ? 1.0f : 0.0f, 0.01f) << "to the top when rising";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LeaderboardRank), c.newRank);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
}

// The case's name becomes part of the test's name, where gtest accepts letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, LeaderboardRowsTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A started game of a returning player with the board at hand. The game is a member, so it exists
// before the constructor's body starts it, and the destructor's body restores the log level before
// the game is torn down. The board pointer refers to the singleton and is not owned here.
class LeaderboardTest : public ::testing::Test {
protected:
    LeaderboardTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        game.StartReturning();
        board = Leaderboard::Instance();
    }
    ~LeaderboardTest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }

    testsupport::RealGame game;
    Leaderboard* board = nullptr;
};

TEST_F(LeaderboardTest, ADamagedRememberedRankIsClampedToFirstPlaceWithAWarning) {
    PlayerPrefs::SetInt(PrefKeys::LeaderboardRank, -40);
    engine::LogCapture log;
    // Places start at 1, so -40 cannot be a real rank. Reading gives 1 instead, and the warning
    // must name the stored key so that the damaged entry can be found.
    EXPECT_EQ(board->GetRank(), 1);
    ASSERT_FALSE(log.Warnings().empty());
    EXPECT_NE(log.Warnings().front().find("quillsend.player.rank"), std::string::npos);
    // A damaged new rank is shown as first place, never as a place above it.
    board->Show(-40, -7, {});
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LeaderboardRank), 1);
}

TEST_F(LeaderboardTest, WithoutARememberedRankItDrawsOneInTheAuthoredRange) {
    const auto& data = game.Content().leaderboard;
    // Nothing is stored between the reads, so twenty reads can test twenty draws. The upper end is
    // excluded: a range of 100 to 200 would give 199 at most.
    for (int i = 0; i < 20; ++i) {
        const int rank = board->GetRank();
        EXPECT_GE(rank, data.minInitialRankPosition);
        EXPECT_LT(rank, data.maxInitialRankPosition);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::LeaderboardRank)) << "reading stores nothing";
    board->Reset();
    EXPECT_EQ(board->GetRank(), board->GetRank()) << "Reset stores one";
}

TEST_F(LeaderboardTest, AnInventedChangeImprovesTheRememberedRankWithinTheAuthoredSteps) {
    PlayerPrefs::SetInt(PrefKeys::LeaderboardRank, 500);
    board->Show({});
    const int shown = PlayerPrefs::GetInt(PrefKeys::LeaderboardRank);
    const auto& data = game.Content().leaderboard;
    // A smaller rank is better, so the drawn step is subtracted, and the largest step is itself
    // excluded. If the steps were 3 and 10, a rank of 500 would become 491 to 497.
    EXPECT_LE(shown, 500 - data.minRankDecrement);
    EXPECT_GT(shown, 500 - data.maxRankDecrement);
}

TEST_F(LeaderboardTest, ShownAgainWhileItShrinksItStaysOpen) {
    board->Show(50, 45, {});
    testsupport::TickFrames(game.Scene(), 60);
    Popup* popup = board->CurrentPopup();
    popup->Hide({});
    testsupport::TickFrames(game.Scene(), 2);
    // Comes two frames into the shrink. If that shrink were left to finish, its end would close
    // the popup just asked for, so the check waits 60 more frames instead of looking at once.
    board->Show(45, 40, {});
    testsupport::TickFrames(game.Scene(), 60);
    EXPECT_TRUE(popup->IsShowing());
}

TEST_F(LeaderboardTest, TheMapsRankButtonShowsTheRankMovedSinceTheLastLookAndCloses) {
    engine::Scene& scene = game.Scene();
    // The taps below go to positions on the screen, so its size is fixed first and the loading
    // screen is waited out before the map's button is tapped.
    scene.SetScreenSize({540, 960});
    while (LoadingScreen::Instance()->IsShowing()) testsupport::TickFrames(scene, 1);
    MapCanvas* map = MapCanvas::Instance();
    // The map keeps the rank of the last look in oldRank while the pref holds the present one, so
    // this is a rise of eight places, from 60 to 52.
    map->oldRank = 60;
    PlayerPrefs::SetInt("Rank", 52);
    testsupport::TapCentre(scene, map->leaderboardbutton->object());
    testsupport::TickFrames(scene, 240);
    Popup* popup = board->CurrentPopup();
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_FALSE(popup->completePanel->ActiveSelf()) << "the coins and next button are the win screen's";
    EXPECT_EQ(popup->playerRankCounter->Shown(), 52);
    // The last look has moved on to the rank just shown, so opening the board again without a new
    // result would start from 52 and not from 60.
    EXPECT_EQ(map->oldRank, 52);
    testsupport::TapCentre(scene, popup->closeBUtton->object());
    testsupport::TickFrames(scene, 60);
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(LeaderboardTest, TheCloseButtonHidesItAndHidingAHiddenPopupCallsNothing) {
    board->Show(50, 45, {});
    testsupport::TickFrames(game.Scene(), 60);
    Popup* popup = board->CurrentPopup();
    ASSERT_TRUE(popup->closeBUtton->object().ActiveSelf());
    popup->closeBUtton->Click();
    testsupport::TickFrames(game.Scene(), 60);
    EXPECT_FALSE(popup->IsShowing());
    int calls = 0;
    // The popup is closed already, so there is no closing for the callback to wait for, and it
    // must not run at once either.
    popup->Hide([&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
}

// Nine invented rows out of thirty names: a board drawn with repeats would show one on most seeds.
TEST_F(LeaderboardTest, NoNameIsOnOneBoardTwice) {
    struct Move {
        int oldRank, newRank;
    };
    for (const Move move : {Move{120, 115}, Move{4, 1}, Move{100, 103}}) {
        // Nine free draws from thirty names would all differ with a chance of 29/30 * 28/30 * ...
        // * 22/30, about 0.26. Over 25 seeds and three moves a draw that allows repeats has
        // practically no chance to pass.
        for (std::uint64_t seed = 1; seed <= 25; ++seed) {
            // Seeded before Show, as that is when the names are drawn; the seed in the failure
            // message is then enough to repeat the board.
            game.Scene().random().Seed(seed);
            board->Show(move.oldRank, move.newRank, {});
            testsupport::TickFrames(game.Scene(), 2);
            std::set<std::string> names;
            for (const auto& row : board->CurrentPopup()->allLeaders) {
                const std::string& name = row->username->text;
                // The second part of insert's result is false when the name is in the set already.
                // The player's own name goes in too, so an invented row may not carry it.
                EXPECT_TRUE(names.insert(name).second)
                    << name << " twice, seed " << seed << ", " << move.oldRank << " to " << move.newRank;
            }
        }
    }
}

// A list shorter than the board runs out: the names then come round again, each round without repeats.
TEST(LeaderboardNamesTest, ABoardLongerThanTheListDrawsEachNameOncePerRound) {
    Quillsend::FakeLeaderboard::LeaderBoardData data;
    data._usernames = {"Arden", "Elka", "Quill"};
    // With a single flag to choose from, the country of each entry is known whatever is drawn.
    data.countries = {"flag_gold"};
    engine::Random random;
    random.Seed(3);
    const auto infos = data.CreatePlayerInfos(7, random);
    ASSERT_EQ(infos.size(), 7u);
    // Seven entries from three names make the rounds 0 to 2, 3 to 5 and the lone entry 6. The
    // inner loop's bound is cut to 7 so that the last, short round stays inside the list. The set
    // starts empty in each round, because a name may return in the next one.
    for (std::size_t round = 0; round < 7; round += 3) {
        std::set<std::string> names;
        for (std::size_t i = round; i < std::min<std::size_t>(round + 3, 7); ++i) {
            EXPECT_TRUE(names.insert(infos[i].Username).second) << "entry " << i;
            EXPECT_EQ(infos[i].Country, "flag_gold");
        }
    }
}

// The player's landed row keeps the rank icon where the others have their flag, in the rank's colour,
// as on the floating row that lands on it.
TEST_F(LeaderboardTest, ThePlayersRowShowsItsRankIconWhereTheFlagsAre) {
    const auto& data = game.Content().leaderboard;
    struct Move {
        int oldRank, newRank;
        std::string sprite;
        glm::vec4 colour;
    };
    for (const Move& move : {Move{120, 115, data.rankUpSprite, data.rankUpColor},
                             Move{100, 103, data.rankDownSprite, data.rankDownColor}}) {
        board->Show(move.oldRank, move.newRank, {});
        // Long enough for the grow, the scroll and the landing. Before that the content of the
        // player's row is hidden, and its icon would not be active in the hierarchy.
        testsupport::TickFrames(game.Scene(), 300);
        Popup* popup = board->CurrentPopup();
        ASSERT_FALSE(popup->playerItemContainer->ActiveSelf()) << "landed";
        // Asks the popup's own rule for the row: 120 to 115 gives row 2 of ten and 100 to 103
        // gives row 7. Both leave a row below, which the comparison with another player needs.
        const int row = Popup::PlayerRow(move.oldRank >= move.newRank, move.newRank,
                                         static_cast<int>(popup->allLeaders.size()));
        const auto& player = popup->allLeaders[static_cast<std::size_t>(row)];
        ASSERT_EQ(player->username->text, "YOU");
        EXPECT_TRUE(player->icon->object().ActiveInHierarchy());
        EXPECT_EQ(player->icon->sprite, move.sprite);
        EXPECT_EQ(player->icon->color, move.colour);
        // The row below is someone else's, with a flag in its own colours.
        const auto& other = popup->allLeaders[static_cast<std::size_t>(row + 1)];
        EXPECT_TRUE(other->icon->object().ActiveInHierarchy());
        EXPECT_EQ(other->icon->color, glm::vec4(1.0f));
        EXPECT_EQ(other->username->color, other->textColor);
    }
}

// The grow and the scroll move at an even pace: equal steps in equal frames, so the midpoint of either
// is half way.
TEST_F(LeaderboardTest, TheGrowAndTheScrollAreLinear) {
    const auto& data = game.Content().leaderboard;
    board->Show(120, 115, {});
    Popup* popup = board->CurrentPopup();
    const float step = game.Scene().clock().FixedStep();
    std::vector<float> scales;
    std::vector<float> scrolls;
    for (int frame = 0; frame < 300; ++frame) {
        testsupport::TickFrames(game.Scene(), 1);
        const float scale = popup->popup->transform().LocalScale().x;
        const float scroll = popup->scrollView->normalizedPosition.y;
        // The strict bounds drop the frames at rest before and after the grow, where the scale
        // does not change, and the last step, which is cut short when it reaches 1.
        if (scale > 0.0f && scale < 1.0f) scales.push_back(scale);
        // A rise scrolls from the middle of the list, 0.5, to the top, 1. That is half the full
        // range, hence the 0.5 in the expected speed below.
        if (scroll > 0.5f && scroll < 1.0f) scrolls.push_back(scroll);
    }
    // The expected step is speed times frame time: a grow from 0 to 1 in 0.5 s would add 1 / 0.5 *
    // 0.02 = 0.04 in a frame of 0.02 s. At least four values are required, so an animation that
    // jumps to its end cannot pass for want of steps to compare.
    const auto even = [step](const std::vector<float>& values, float perSecond, const char* what) {
        ASSERT_GE(values.size(), 4u) << what;
        for (std::size_t i = 1; i < values.size(); ++i)
            EXPECT_NEAR(values[i] - values[i - 1], perSecond * step, 1e-4f) << what << " step " << i;
    };
    even(scales, 1.0f / data.popupAppearDuration, "grow");
    even(scrolls, 0.5f / data.rankCounterAnimationDuration, "scroll");
}

// One edit that breaks one rule of leaderboard.json. The pointer is a JSON pointer to the entry
// that value replaces, and expected is the message with file, pointer and rule.
struct BrokenLeaderboard {
    const char* name;
    const char* pointer;
    Json value;
    std::string expected;
};

// Some cases lean on the unedited file: its first name has to be Arden, and its
// minInitialRankPosition has to be 9000 or more for the range case to be refused. A change to that
// content needs a change here.
const std::vector<BrokenLeaderboard> kBroken = {
    {"no names", "/usernames", Json::array(),
     "leaderboard.json: /usernames: name count 0 is outside 1..10000"},
    {"an empty name", "/usernames/0", "",
     "leaderboard.json: /usernames/0: a user name is one non-empty line"},
    {"a name twice", "/usernames/3", "Arden",
     "leaderboard.json: /usernames/3: \"Arden\" is listed already, as /usernames/0"},
    {"a flag that is no picture", "/countries/1", "flag_nowhere",
     "leaderboard.json: /countries/1: \"flag_nowhere\" is not a picture of pictures.json"},
    {"a rank icon that is no picture", "/rankUpSprite", "arrow",
     "leaderboard.json: /rankUpSprite: \"arrow\" is not a picture of pictures.json"},
    {"an empty initial range", "/maxInitialRankPosition", 9000,
     "leaderboard.json: /maxInitialRankPosition: maxInitialRankPosition must be above minInitialRankPosition "
     "(the range excludes its end)"},
    {"a rank above first", "/minInitialRankPosition", 0,
     "leaderboard.json: /minInitialRankPosition: rank 0 is outside 1..9999999"},
    {"a colour of three", "/rankDownColor", Json::parse("[1, 0, 0]"),
     "leaderboard.json: /rankDownColor: colour channel count 3 is outside 4..4"},
    {"a negative duration", "/popupAppearDuration", -1,
     "leaderboard.json: /popupAppearDuration: duration -1 is outside 0..10"},
    {"no player name", "/playerName", "", "leaderboard.json: /playerName: the player's row needs a name"},
};

// A rank read from a damaged save may lie anywhere in int; the counter lands on it exactly, passing
// only through numbers between where it stood and where it goes.
TEST(LeaderboardCounterTest, CountsToAnyIntExactly) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int from;
        int to;
    };
    // The large values are beyond what a float holds exactly. 16,777,217 is 2^24 + 1, which a
    // float rounds to 16,777,216, already outside the allowed span; the largest int rounds up to
    // 2^31, which no longer fits an int.
    for (const Case c : {Case{120, 113}, Case{kMax - 6, kMax}, Case{kMax, 1}, Case{16'777'217, 16'777'219}}) {
        engine::Scene scene;
        auto& counter = scene.CreateObject("counter").AddComponent<Quillsend::FakeLeaderboard::Counter>();
        // Places the counter on the start value without counting, so that the frames below see
        // just the count from there to the target.
        counter.SetCountQuiet(c.from);
        counter.SetCount(c.to);
        for (int frame = 0; frame < 300; ++frame) {
            testsupport::TickFrames(scene, 1);
            EXPECT_GE(counter.Shown(), std::min(c.from, c.to));
            EXPECT_LE(counter.Shown(), std::max(c.from, c.to));
        }
        EXPECT_EQ(counter.Shown(), c.to) << "from " << c.from;
    }
}

TEST(LeaderboardContentTest, BrokenLeaderboardDataIsRefusedWithTheFilePointerAndRule) {
    for (const BrokenLeaderboard& c : kBroken) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the edits apart, so a refusal comes from this case's
        // edit and not from an earlier one.
        ContentFolder folder;
        folder.Edit("leaderboard.json",
                    [&](Json& document) { document[Json::json_pointer(c.pointer)] = c.value; });
        EXPECT_TRUE(folder.RefusedWith(c.expected));
    }
}

}  // namespace
