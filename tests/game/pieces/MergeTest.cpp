/*
 * Checks what a block does with the units on it once Merge is called: equal units of a side
 * combine into the next type, then what is left of the two sides duels, the marker takes the
 * holder's tint, and the callback reports once. A test typically sets up a squad with Fill, begins
 * with StartMerge, lets time pass with RunToReport or RunFor, and compares the sorted Squad. The
 * fixture shares one world, one block on its cell, the unlock popup and the report counter.
 * Nothing moves on unless the world is ticked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/authoring/UnlockPopup.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "game/ui/CharacterUnlockUI.h"
#include "tests/game/units/UnitWorld.h"
#include "testsupport/Frames.h"

namespace {

// These numbers are also the ids in the character data and the positions in the chain list. The
// expected healths below are worked out from the stats noted here, so a change of either must be
// made in both.
constexpr int kBrawler = 0;  // 80 health, 8 damage
constexpr int kPikeman = 1;  // 100 health, 10 damage
constexpr int kBowman = 2;   // 60 health, 12 damage; the last of the chain
// The side is compared with a unit's id and also picks the entry of the block's spriteColor.
constexpr int kPlayer = 0;
constexpr int kOpponent = 1;

// A unit of a squad as a test writes it: type, side and, when not 0, the health it has left.
struct Member {
    int type;
    int side;
    int health = 0;

    bool operator==(const Member&) const = default;
    bool operator<(const Member& o) const {
        // Side, then type, then health: with all three fields in the key, two equal squads sort
        // into the same sequence whatever order their units stand in.
        return std::tie(side, type, health) < std::tie(o.side, o.type, o.health);
    }
};

// Used in failure messages: a player's pikeman with 36 health reads "(0:1 36)".
std::string Describe(const std::vector<Member>& squad) {
    std::string text;
    for (const Member& m : squad)
        text += "(" + std::to_string(m.side) + ":" + std::to_string(m.type) + " " + std::to_string(m.health) +
                ")";
    return text;
}

// A block on a board cell, in the board's block list, with the chain brawler -> pikeman -> bowman
// (pikeman and bowman unlocked unless a test says otherwise) and the real unlock popup.
class MergeTest : public ::testing::Test {
protected:
    MergeTest() {
        world.scene.SetScreenSize({1080, 1920});
        // The order of this list is the merge chain: two units of one entry become one of the
        // next, and the last entry has nothing to become.
        world.grid.OrderedCharacterDataList = {&world.Type(kBrawler), &world.Type(kPikeman),
                                               &world.Type(kBowman)};
        popup = &UnlockPopup::Build(world.scene);
        // A player's merge into a locked type waits for the popup to be closed, so both results
        // are unlocked here to let the other tests run through.
        PlayerPrefs::SetInt("pikemanlock", 1);
        PlayerPrefs::SetInt("bowmanlock", 1);
        engine::SceneObject& cellObject = world.scene.CreateObject("cell");
        cell = &cellObject.AddComponent<Gridcell>();
        // Cell, block and board list are linked by hand in both directions; the wiped-out test
        // checks that each of these links is gone.
        cell->block = engine::Ref<Block>(block);
        block.gridcell = engine::Ref<Gridcell>(*cell);
        block.transform().SetPosition({2.0f, 0.0f, 1.0f});
        world.grid.blockList.emplace_back(block);
    }

    // Units arrive one after the other, each a little way off its neighbour.
    void Fill(const std::vector<Member>& squad) {
        // Units stand at x 1.6, 2.0, 2.4 and so on, the player's at z 0.6 and the opponent's at
        // 1.4, which is 0.4 to either side of the block's centre at z 1.
        float x = 1.6f;
        for (const Member& m : squad) {
            Character& unit = world.Enlist(block, m.type, m.side, {x, 0.3f, m.side == kPlayer ? 0.6f : 1.4f});
            if (m.health > 0) {
                // The maximum is changed together with the health, so a brawler written with 200
                // is at full health and not above its usual 80.
                unit.maxHealth = m.health;
                unit.SetHealth(m.health);
            }
            x += 0.4f;
        }
        world.Tick();
    }

    void StartMerge() {
        // Counts the calls instead of setting a flag, so that a second report is noticed too.
        block.Merge([this] { ++reports; });
    }

    // Runs until the block reported back, at most `limit` seconds.
    void RunToReport(float limit = 20.0f) {
        // Running out of time is not a failure here; the tests check the counter or the squad
        // afterwards.
        for (float t = 0.0f; reports == 0 && t < limit; t += world.Step()) world.Tick();
    }

    std::vector<Member> Squad() const {
        std::vector<Member> squad;
        for (const auto& ref : block.characters) {
            // References whose unit is gone are skipped, so the list holds only units that still
            // exist.
            if (const Character* c = ref.Get()) squad.push_back({c->characterData->id, c->id, c->Health()});
        }
        std::sort(squad.begin(), squad.end());
        return squad;
    }

    UnitWorld world;
    // Members are initialised in the order of their declaration, so world must stay above this
    // line.
    Block& block = world.SpawnBlock();
    Gridcell* cell = nullptr;
    CharacterUnlockUI* popup = nullptr;
    int reports = 0;
};

// ---- merges ----

struct MergeCase {
    std::string name;
    std::vector<Member> squad;
    std::vector<Member> after;  // health 0: the type's full health
};

void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the common fixture by a second base, which leaves MergeTest itself usable
// for plain TEST_F tests.
class Merges : public MergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(Merges, TurnEqualUnitsIntoTheNextTypeAndReportOnce) {
    const MergeCase& c = GetParam();
    Fill(c.squad);
    StartMerge();
    RunToReport();
    // One more second after the report, so that a late second one would raise the counter to 2.
    world.RunFor(1.0f);

    std::vector<Member> expected = c.after;
    for (Member& m : expected) {
        // A merged unit starts with the health of its type's first upgrade entry, whatever health
        // the two units had.
        if (m.health == 0) m.health = world.Type(m.type).upgradeData.front().upgradeHealth;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Squad(), expected) << Describe(Squad());
    EXPECT_EQ(reports, 1);
    for (const auto& ref : block.characters) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->transform().Parent(), &block.transform());
        EXPECT_FALSE(ref->fightEngaged);
    }
}

// Merging goes on until no pair is left: four brawlers give two pikemen and these one bowman,
// while four pikemen stop at two bowmen because the chain ends there. An odd unit is kept, so
// three brawlers leave a pikeman and a brawler.
INSTANTIATE_TEST_SUITE_P(
    Squads, Merges,
    ::testing::Values(
        MergeCase{"TwoBrawlers", {{kBrawler, kPlayer}, {kBrawler, kPlayer}}, {{kPikeman, kPlayer}}},
        MergeCase{"ThreeLeaveOneOver",
                  {{kBrawler, kPlayer}, {kBrawler, kPlayer}, {kBrawler, kPlayer}},
                  {{kPikeman, kPlayer}, {kBrawler, kPlayer}}},
        MergeCase{"FourMergeThroughTwoTypes",
                  {{kBrawler, kPlayer}, {kBrawler, kPlayer}, {kBrawler, kPlayer}, {kBrawler, kPlayer}},
                  {{kBowman, kPlayer}}},
        MergeCase{"FourOfTheSecondLastStopAtTheLast",
                  {{kPikeman, kPlayer}, {kPikeman, kPlayer}, {kPikeman, kPlayer}, {kPikeman, kPlayer}},
                  {{kBowman, kPlayer}, {kBowman, kPlayer}}},
        MergeCase{"LastTypeNeverMerges",
                  {{kBowman, kPlayer}, {kBowman, kPlayer}},
                  {{kBowman, kPlayer}, {kBowman, kPlayer}}},
        MergeCase{"ChainIntoAnExistingUnit",
                  {{kPikeman, kPlayer}, {kBrawler, kPlayer}, {kBrawler, kPlayer}},
                  {{kBowman, kPlayer}}},
        MergeCase{"DifferentTypesStay",
                  {{kBrawler, kPlayer}, {kPikeman, kPlayer}},
                  {{kBrawler, kPlayer}, {kPikeman, kPlayer}}},
        MergeCase{"OpponentUnitsMergeToo",
                  {{kBrawler, kOpponent}, {kBrawler, kOpponent}},
                  {{kPikeman, kOpponent}}}),
    [](const auto& info) { return info.param.name; });

// Between (1, 0.3, 0) and (2, 0.5, 1) the midpoint is 1.5 in x and 0.5 in z, but the height is the
// first unit's 0.3 and not the mean 0.4.
TEST_F(MergeTest, MergedUnitAppearsAtTheMidpointAtTheFirstUnitsHeight) {
    world.Enlist(block, kBrawler, kPlayer, {1.0f, 0.3f, 0.0f});
    world.Enlist(block, kBrawler, kPlayer, {2.0f, 0.5f, 1.0f});
    world.Tick();
    StartMerge();
    Character* merged = nullptr;
    // Stops on the first frame that has a pikeman in the squad, so the position is read where the
    // unit appeared.
    for (int frame = 0; !merged && frame < 240; ++frame) {
        world.Tick();
        for (const auto& ref : block.characters) {
            if (ref && ref->characterData->id == kPikeman) merged = ref.Get();
        }
    }
    ASSERT_NE(merged, nullptr);
    EXPECT_LT(glm::distance(merged->transform().Position(), glm::vec3(1.5f, 0.3f, 0.5f)), 1e-4f);
    EXPECT_EQ(block.characters.size(), 1u) << "both merged units left the squad at once";
}

// The waits add up to 0.26 + 0.3 + 1 + 0.3 = 1.86 s, so there must be no report at 1.8 s and one
// at 2.0 s.
TEST_F(MergeTest, AMergeHoldsTheReportUntilItsWaitsArePast) {
    Fill({{kBrawler, kPlayer}, {kBrawler, kPlayer}});
    StartMerge();
    // 0.26 before, 0.3 for the meeting, 1 after the merge, 0.3 before the layout.
    world.RunFor(1.8f);
    EXPECT_EQ(reports, 0);
    world.RunFor(0.2f);
    EXPECT_EQ(reports, 1);
}

// ---- duels ----

struct DuelCase {
    std::string name;
    std::vector<Member> squad;
    std::vector<Member> survivors;
    // A brawler is worth 10 and a pikeman 20; the player's own losses add nothing.
    int defeatReward;  // coins for the opponent's units that fell
};

void PrintTo(const DuelCase& c, std::ostream* os) {
    *os << c.name;
}

class Duels : public MergeTest, public ::testing::WithParamInterface<DuelCase> {};

TEST_P(Duels, FightUntilOneSideIsGone) {
    const DuelCase& c = GetParam();
    Fill(c.squad);
    // A copy, because fallen units drop out of the block's list and could not be followed through
    // it afterwards.
    const Block::CharacterList arrived = block.characters;
    StartMerge();
    RunToReport();

    std::vector<Member> expected = c.survivors;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Squad(), expected) << Describe(Squad());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(world.grid.finalFightDefeatReward, c.defeatReward);
    for (const auto& unit : arrived) {
        const bool survived =
            std::find(block.characters.begin(), block.characters.end(), unit) != block.characters.end();
        // A fallen unit is gone, or still playing its death.
        if (!survived && !unit) continue;
        ASSERT_TRUE(unit);
        // A unit that left the squad but still exists must be marked dead, and one still in the
        // squad must not be.
        EXPECT_EQ(unit->died, !survived) << unit->object().Name();
        if (survived) {
            EXPECT_FALSE(unit->fightEngaged) << unit->object().Name();
        }
    }
    // By the time of the report no duel may still be registered with the block.
    EXPECT_TRUE(block.activeCoroutines.empty());
}

// Both units strike in every exchange, the last one included, so a survivor loses the enemy's
// damage times the number of exchanges. In ParallelDuels both opponents last ten (80 / 8 and 100 /
// 10), which leaves the player's brawler 300 - 80 = 220 and the pikeman 300 - 100 = 200.
INSTANTIATE_TEST_SUITE_P(
    Squads, Duels,
    ::testing::Values(
        // 80/8 against 80/8: both fall in the tenth exchange.
        DuelCase{"EqualUnitsOfTwoSidesFightAndKillEachOther",
                 {{kBrawler, kOpponent}, {kBrawler, kPlayer}},
                 {},
                 10},
        // The pikeman takes 8 per exchange and deals 10: the brawler falls in the eighth.
        DuelCase{"SurvivorKeepsItsReducedHealth",
                 {{kBrawler, kOpponent}, {kPikeman, kPlayer}},
                 {{kPikeman, kPlayer, 100 - 8 * 8}},
                 10},
        // Type first: the player's brawler (200) kills the opponent's brawler (taking 80), and only in
        // the next bout meets the pikeman: 120 against 100, falling in the twelfth exchange.
        DuelCase{"SameTypePairsFirstTheRestFightTheSurvivor",
                 {{kPikeman, kOpponent}, {kBrawler, kOpponent}, {kBrawler, kPlayer, 200}},
                 {{kPikeman, kOpponent, 100 - 8 * 12}},
                 10},
        // Two one-to-one duels in one bout, started a frame apart.
        DuelCase{"ParallelDuels",
                 {{kBrawler, kOpponent},
                  {kPikeman, kOpponent},
                  {kPikeman, kPlayer, 300},
                  {kBrawler, kPlayer, 300}},
                 {{kBrawler, kPlayer, 300 - 8 * 10}, {kPikeman, kPlayer, 300 - 10 * 10}},
                 10 + 20}),
    [](const auto& info) { return info.param.name; });

// The order decides the outcome: if the fight came first, two brawlers would kill each other and
// the player would be left with a single brawler instead of a pikeman with 36 health.
TEST_F(MergeTest, MergesComeBeforeTheFight) {
    // The two player brawlers become a pikeman (100/10), which then beats the opponent's brawler.
    Fill({{kBrawler, kOpponent}, {kBrawler, kPlayer}, {kBrawler, kPlayer}});
    StartMerge();
    RunToReport();
    EXPECT_EQ(Squad(), (std::vector<Member>{{kPikeman, kPlayer, 100 - 8 * 8}})) << Describe(Squad());
}

// ---- dominance and emptied blocks ----

struct DominanceCase {
    std::string name;
    // Both tints are side numbers: the one the marker shows before the merge and the one expected
    // after it.
    int startTint;
    std::vector<Member> squad;
    int tint;
};

void PrintTo(const DominanceCase& c, std::ostream* os) {
    *os << c.name;
}

class Dominance : public MergeTest, public ::testing::WithParamInterface<DominanceCase> {};

TEST_P(Dominance, MarkerTakesTheTintOfTheSideThatHoldsTheBlock) {
    const DominanceCase& c = GetParam();
    // The marker is given its tint before the squad arrives, as on a block that one side already
    // holds.
    block.EnableSprite(c.startTint);
    Fill(c.squad);
    StartMerge();
    RunToReport();
    ASSERT_TRUE(block.sprite);
    EXPECT_TRUE(block.sprite->enabled());
    EXPECT_EQ(block.sprite->color, block.spriteColor[static_cast<std::size_t>(c.tint)]);
}

// Only the first case changes the tint. The other two start and end with the same one, so they
// fail if the marker flips when the holder stays the same.
INSTANTIATE_TEST_SUITE_P(
    Squads, Dominance,
    ::testing::Values(
        DominanceCase{
            "ConqueredByThePlayer", kOpponent, {{kBrawler, kOpponent}, {kPikeman, kPlayer}}, kPlayer},
        DominanceCase{"LostDropLeavesTheOpponentsTint",
                      kOpponent,
                      {{kPikeman, kOpponent}, {kBrawler, kPlayer}},
                      kOpponent},
        DominanceCase{"PlayersOwnMerge", kPlayer, {{kBrawler, kPlayer}, {kBrawler, kPlayer}}, kPlayer}),
    [](const auto& info) { return info.param.name; });

// Calls ValidateDominance directly, without a merge, so that both brawlers are still standing and
// the count is one against one. Starting from the player's tint makes the change to the opponent's
// visible.
TEST_F(MergeTest, ATieGoesToTheOpponentAndAnEmptySquadKeepsTheTint) {
    block.EnableSprite(kPlayer);
    block.ValidateDominance();
    EXPECT_EQ(block.sprite->color, block.spriteColor[kPlayer]) << "empty: unchanged";
    Fill({{kBrawler, kPlayer}, {kBrawler, kOpponent}});
    block.ValidateDominance();
    EXPECT_EQ(block.sprite->color, block.spriteColor[kOpponent]);
}

TEST_F(MergeTest, AWipedOutBlockLeavesTheBoardAndGoesAfterItsReport) {
    Fill({{kBrawler, kOpponent}, {kBrawler, kPlayer}});
    // Watches the block's object from outside, since the block itself cannot be asked once it is
    // destroyed.
    engine::Ref<engine::SceneObject> body(block.object());
    StartMerge();
    RunToReport();
    ASSERT_EQ(reports, 1);
    EXPECT_TRUE(block.characters.empty());
    EXPECT_FALSE(cell->block);
    EXPECT_FALSE(block.gridcell);
    EXPECT_TRUE(world.grid.blockList.empty());
    EXPECT_TRUE(body) << "still there when it reports";
    // The object is destroyed 1.8 s after leaving the board and this half second is enough to see
    // it, so the report comes at least 1.3 s after the block left. From here on only body may be
    // read, not block.
    world.RunFor(0.5f);
    EXPECT_FALSE(body) << "destroyed 1.8 s after it left the board";
}

TEST_F(MergeTest, ABlockThatKeepsUnitsStaysOnTheBoard) {
    Fill({{kBrawler, kOpponent}, {kPikeman, kPlayer}});
    StartMerge();
    RunToReport();
    // Longer than the 1.8 s after which an emptied block is destroyed, so a removal started by
    // mistake would have taken effect by now.
    world.RunFor(2.0f);
    EXPECT_EQ(cell->block.Get(), &block);
    EXPECT_EQ(world.grid.blockList.size(), 1u);
}

// ---- unlocking ----

TEST_F(MergeTest, APlayersMergeIntoALockedTypeHoldsTheSequenceUntilThePopupIsClosed) {
    // Overrides the fixture's unlocked state and has to come before the merge, which decides by it
    // whether to show the popup.
    PlayerPrefs::SetInt("pikemanlock", 0);
    Fill({{kBrawler, kPlayer}, {kBrawler, kPlayer}});
    StartMerge();
    // A merge without a popup reports after about 1.86 s, so at 3 s only the open popup can be
    // holding the sequence back.
    world.RunFor(3.0f);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->nameText->text, "pikeman");
    EXPECT_EQ(popup->healthText->text, "100");
    EXPECT_EQ(popup->damgageText->text, "10");
    // Showing the popup does not unlock the type yet; the lock is found open only after the
    // continue button was tapped.
    EXPECT_TRUE(world.Type(kPikeman).islock);
    world.RunFor(10.0f);
    EXPECT_EQ(reports, 0) << "the board waits for the player";

    testsupport::TapCentre(world.scene, popup->continueButton->object());
    world.RunFor(0.15f);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(world.Type(kPikeman).islock);
    // The rest of the sequence must resume by itself after the tap and report within 3 s.
    RunToReport(3.0f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("pikemanlock"), 1);
}

struct NoPopupCase {
    std::string name;
    int side;
    bool unlocked;
};

void PrintTo(const NoPopupCase& c, std::ostream* os) {
    *os << c.name;
}

class NoPopup : public MergeTest, public ::testing::WithParamInterface<NoPopupCase> {};

// Covers the merges that must not stop for the popup; the stored lock has to keep its value in
// both cases.
TEST_P(NoPopup, MergeGoesOnWithoutWaiting) {
    const NoPopupCase& c = GetParam();
    PlayerPrefs::SetInt("pikemanlock", c.unlocked ? 1 : 0);
    Fill({{kBrawler, c.side}, {kBrawler, c.side}});
    StartMerge();
    bool shown = false;
    for (float t = 0.0f; reports == 0 && t < 4.0f; t += world.Step()) {
        world.Tick();
        // Looked at in every frame, because a popup that opened and closed again before the report
        // would not be seen at the end.
        shown = shown || popup->IsShowing();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(PlayerPrefs::GetInt("pikemanlock"), c.unlocked ? 1 : 0)
        << "an opponent's merge unlocks nothing";
}

// The popup needs a locked type and a merge by the player; each case takes away one of the two
// conditions and keeps the other.
INSTANTIATE_TEST_SUITE_P(Merges, NoPopup,
                         ::testing::Values(NoPopupCase{"AlreadyUnlockedType", kPlayer, true},
                                           NoPopupCase{"OpponentsMergeIntoALockedType", kOpponent, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
