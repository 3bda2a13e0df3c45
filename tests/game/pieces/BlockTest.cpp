/*
 * Checks how a block places, draws, lists and shows its units, in a real scene whose clock the
 * tests advance by hand. The fixture spawns one block in a UnitWorld; a test enlists units at
 * known positions, calls a layout or draw method, runs the clock where movement takes time, and
 * compares world positions. Expected places are Spots, resolved against the block's own anchors,
 * so the case tables hold indices instead of coordinates. Anchors 0 to 5 serve side 0 and 6 to 11
 * side 1. The draw tests fill the world's draw table so that the drawn type reveals the row and
 * the odds used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/RoutineScheduler.h"
#include "game/authoring/SideColours.h"
#include "game/core/PlayerPrefs.h"
#include "game/pieces/Block.h"
#include "tests/game/units/UnitWorld.h"

namespace {

constexpr float kTolerance = 1e-4f;
// Sums to 0.6 s, just past the 0.55 s at which a run started by a layout call has ended.
constexpr float kLayoutTime = 0.15f + 0.4f + 0.05f;  // delay, run, a few frames

// A place on a block: anchor `from`, or 65 % of the way to anchor `to`; {-1, -1} is the world origin.
struct Spot {
    int from;
    int to;
};
// Both ends are the same anchor, so the 65 % step in Where adds nothing and the spot is anchor i
// itself.
constexpr Spot P(int i) {
    return {i, i};
}
// A spot between two anchors: M(0, 1) is anchor 0 plus 0.65 of the way to anchor 1. It lies nearer
// to b, so M(a, b) and M(b, a) are different places.
constexpr Spot M(int a, int b) {
    return {a, b};
}
constexpr Spot kOrigin{-1, -1};

class BlockTest : public ::testing::Test {
protected:
    // Read from the block on each call, so an expectation follows the block when a test moves it.
    // An index outside the list throws.
    glm::vec3 Anchor(int i) const {
        return block.characterPoints.at(static_cast<std::size_t>(i))->transform().Position();
    }
    glm::vec3 Where(Spot s) const {
        // Has to come before the Anchor calls, because -1 cast to size_t would be far out of
        // range.
        if (s.from < 0) return glm::vec3(0.0f);
        const glm::vec3 a = Anchor(s.from);
        return a + 0.65f * (Anchor(s.to) - a);
    }
    static float Gap(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b); }

    // Player unit i of a squad starts here: away from every spot.
    static glm::vec3 Start(std::size_t i) { return {3.0f + static_cast<float>(i), 0.0f, 3.0f}; }

    // Declared before `block`, whose initialiser spawns into this world; members are initialised
    // in declaration order.
    UnitWorld world;
    Block& block = world.SpawnBlock();
};

TEST_F(BlockTest, AnchorsOfEachSideStayApartAndOnTheirHalf) {
    // Ends the test here when the count is wrong, as the loops below index twelve points.
    ASSERT_EQ(block.characterPoints.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Anchor(i).z < 0.0f, i < 6) << "point " << i;
        // j starts at i + 1, so each pair is measured once, including pairs across the two halves.
        for (int j = i + 1; j < 12; ++j) EXPECT_GE(Gap(Anchor(i), Anchor(j)), 0.35f) << i << "-" << j;
    }
}

class FreshBlock : public BlockTest, public ::testing::WithParamInterface<int> {};

TEST_P(FreshBlock, HoldsOneUnitOnItsSidesFirstPoint) {
    const int side = GetParam();
    // Moving the block before Init shows that the unit is placed at the anchor's current world
    // position and not at a fixed point near the origin.
    block.transform().SetPosition({1.6f, 0.25f, -3.2f});
    block.Init(side, {}, false);

    ASSERT_EQ(block.characters.size(), 1u);
    Character& unit = *block.characters[0];
    // A unit's `id` is its side; its type is found in characterData->id.
    EXPECT_EQ(unit.id, side);
    EXPECT_EQ(block.playerID, side);
    EXPECT_EQ(unit.transform().Parent(), &block.transform());
    EXPECT_LT(Gap(unit.transform().Position(), Anchor(side == 0 ? 0 : 6)), kTolerance);
    EXPECT_EQ(unit.animator->TriggerCount("Landing"), 1);
    // The whole material list is compared, so the body must have exactly one entry, the colour of
    // its side.
    EXPECT_EQ(block.mesh->materials,
              (std::vector<glm::vec4>{SideColours::kBody[static_cast<std::size_t>(side)]}));
}

INSTANTIATE_TEST_SUITE_P(Sides, FreshBlock, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Player" : "Opponent"; });

struct LayoutCase {
    int units;
    std::vector<Spot> spots;  // empty: nobody moves
};

class SquadLayout : public BlockTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SquadLayout, SendsEachUnitToItsSpotInListOrder) {
    const LayoutCase& c = GetParam();
    // The units share one type and one side, so only their order in the list decides who goes
    // where.
    for (int i = 0; i < c.units; ++i) world.Enlist(block, 0, 0, Start(static_cast<std::size_t>(i)));
    world.Tick();

    // Squads of 0 and 7 units have no layout: the call returns false and the loop below expects
    // the units still at their starting places.
    EXPECT_EQ(block.SetPositions(block.PlayerCharacterList(), 0), !c.spots.empty());
    world.RunFor(kLayoutTime);
    for (std::size_t i = 0; i < block.characters.size(); ++i) {
        Character& unit = *block.characters[i];
        const glm::vec3 expected = c.spots.empty() ? Start(i) : Where(c.spots[i]);
        EXPECT_LT(Gap(unit.transform().Position(), expected), kTolerance) << "unit " << i + 1;
        EXPECT_FALSE(unit.animator->GetBool("Run"));
    }
}

// Spots are given in list order, which is not anchor order: of three units the first goes to
// anchor 1 and the second to anchor 0. Five units take the layout of four and put the last one on
// anchor 0.
INSTANTIATE_TEST_SUITE_P(
    SquadSizes, SquadLayout,
    ::testing::Values(LayoutCase{0, {}}, LayoutCase{1, {P(0)}}, LayoutCase{2, {M(0, 1), M(0, 2)}},
                      LayoutCase{3, {P(1), P(0), P(2)}}, LayoutCase{4, {P(1), M(3, 4), P(2), M(3, 5)}},
                      LayoutCase{5, {P(1), M(3, 4), P(2), M(3, 5), P(0)}},
                      LayoutCase{6, {P(1), P(4), P(2), P(5), P(0), P(3)}}, LayoutCase{7, {}}),
    [](const auto& info) { return std::to_string(info.param.units) + "Units"; });

TEST_F(BlockTest, OpponentSquadUsesItsOwnAnchorsAndFacesItsWay) {
    // Enlist takes the type first and the side second; here both are 1.
    for (std::size_t i = 0; i < 3; ++i) world.Enlist(block, 1, 1, Start(i));
    world.Tick();
    block.AdjustPosition();
    world.RunFor(kLayoutTime);
    // The player's layout for three units, anchors 1, 0 and 2, shifted by six.
    const Spot expected[] = {P(7), P(6), P(8)};
    for (std::size_t i = 0; i < 3; ++i) {
        Character& unit = *block.characters[i];
        EXPECT_LT(Gap(unit.transform().Position(), Where(expected[i])), kTolerance) << "unit " << i + 1;
        EXPECT_LT(Gap(unit.transform().Forward(), {0, 0, -1}), kTolerance);
    }
}

// A layout is worked out anew for the whole side, not just for the unit that arrives. Of two units
// the first stands at M(0, 1); once a third joins, the layout for three applies and sends the
// first to anchor 1.
TEST_F(BlockTest, ThirdUnitRearrangesTheWholeSide) {
    Character& first = world.Enlist(block, 0, 0, Start(0));
    world.Enlist(block, 0, 0, Start(1));
    block.AdjustPosition();
    world.RunFor(kLayoutTime);
    EXPECT_LT(Gap(first.transform().Position(), Where(M(0, 1))), kTolerance);
    world.Enlist(block, 0, 0, Start(2));
    block.AdjustPosition();
    world.RunFor(kLayoutTime);
    EXPECT_LT(Gap(first.transform().Position(), Where(P(1))), kTolerance) << "the first unit moves on to p1";
}

struct MoveCase {
    const char* name;
    float distance;
    bool moves;
};

class UnitMove : public BlockTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(UnitMove, RunsOnlyWhenFurtherThanATenth) {
    const MoveCase& c = GetParam();
    Character& unit = world.Enlist(block, 0, 0, glm::vec3(0.0f));
    world.Tick();
    const glm::vec3 target{c.distance, 0.0f, 0.0f};

    // The unit stands at the origin, so the case's distance is the full length of its way. The
    // last argument is the run time in seconds.
    EXPECT_EQ(block.SetCharacterPosRot(unit, target, 0.4f), c.moves);
    // WasSet tells whether the parameter was touched at all: a unit that is close enough must not
    // start the run animation even briefly.
    EXPECT_EQ(unit.animator->WasSet("Run"), c.moves);
    if (c.moves) {
        EXPECT_TRUE(unit.animator->GetBool("Run"));
        EXPECT_LT(Gap(unit.transform().Forward(), {1, 0, 0}), kTolerance) << "faces where it runs";
        // Just inside the 0.15 s delay: the unit already faces its target and has Run set, but
        // must not have left its place.
        world.RunFor(0.14f);
        EXPECT_LT(Gap(unit.transform().Position(), glm::vec3(0.0f)), kTolerance) << "starts after 0.15 s";
    }
    // A moving unit has now had 0.64 s, more than the 0.55 s for delay and run together.
    world.RunFor(0.5f);
    EXPECT_LT(Gap(unit.transform().Position(), c.moves ? target : glm::vec3(0.0f)), kTolerance);
    EXPECT_FALSE(unit.animator->GetBool("Run"));
    EXPECT_LT(Gap(unit.transform().Forward(), {0, 0, 1}), kTolerance) << "back to the side's direction";
}

// 0.05 and 0.11 lie on either side of the limit of 0.1.
INSTANTIATE_TEST_SUITE_P(Distances, UnitMove,
                         ::testing::Values(MoveCase{"Near", 0.05f, false},
                                           MoveCase{"JustOutside", 0.11f, true}, MoveCase{"Far", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RelayoutCase {
    const char* name;
    int playerUnits;                    // each starting away from its spot
    std::vector<bool> opponentInPlace;  // per opponent unit: already on its spot
    // Whether the routine keeps running after the call that starts it.
    bool waits;
};

class Relayout : public BlockTest, public ::testing::WithParamInterface<RelayoutCase> {};

TEST_P(Relayout, WaitsOnlyWhenTheLastOpponentUnitMoves) {
    const RelayoutCase& c = GetParam();
    for (int i = 0; i < c.playerUnits; ++i) world.Enlist(block, 0, 0, Start(static_cast<std::size_t>(i)));
    const std::vector<Spot> twoSpots{M(6, 7), M(6, 8)};
    const std::vector<Spot> oneSpot{P(6)};
    // A unit counts as in place only on the spot of the layout for its squad's size, so a single
    // opponent is measured against anchor 6 and a pair against the two spots beside it. With no
    // opponents the table is not read.
    const auto& spots = c.opponentInPlace.size() == 1 ? oneSpot : twoSpots;
    // A displaced opponent starts at z = 6, clear of its own spot and of the player's units at z =
    // 3.
    for (std::size_t i = 0; i < c.opponentInPlace.size(); ++i)
        world.Enlist(block, 0, 1, c.opponentInPlace[i] ? Where(spots[i]) : Start(i) + glm::vec3(0, 0, 3));
    world.Tick();

    // The routine runs up to its first wait inside this call, so a layout that has nothing to wait
    // for is already over when IsRunning is asked.
    const engine::RoutineHandle relayout = block.StartRoutine(block.IE_AdjustPosition());
    EXPECT_EQ(world.scene.routines().IsRunning(relayout), c.waits);
    // Brackets the length of the wait: still going at 0.55 s, over by 0.65 s.
    world.RunFor(0.55f);
    EXPECT_EQ(world.scene.routines().IsRunning(relayout), c.waits);
    world.RunFor(0.1f);
    EXPECT_FALSE(world.scene.routines().IsRunning(relayout));
}

// Only the last opponent unit decides. {true, false} waits because the second unit runs; {false,
// true} does not, although the first one does, and two running player units cause no wait either.
INSTANTIATE_TEST_SUITE_P(Squads, Relayout,
                         ::testing::Values(RelayoutCase{"Empty", 0, {}, false},
                                           RelayoutCase{"OnlyPlayerUnitsMove", 2, {true}, false},
                                           RelayoutCase{"LastOpponentUnitMoves", 0, {true, false}, true},
                                           RelayoutCase{
                                               "FirstOpponentUnitMovesLastStays", 1, {false, true}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The side comes first here, while world.Enlist takes the type first.
struct Member {
    int side;
    int type;
};

struct LandingCase {
    const char* name;
    std::vector<Member> squad;
    int side;
    int type;
    int sameAs;  // the squad member whose position is expected, or -1 for `spot`
    Spot spot;
};

class LandingSpot : public BlockTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingSpot, IsTheMergePartnerOrTheSidesNextPlace) {
    const LandingCase& c = GetParam();
    std::vector<glm::vec3> at;
    for (std::size_t i = 0; i < c.squad.size(); ++i) {
        // Each unit gets a position of its own, so the returned point tells which squad member was
        // picked as the partner.
        at.push_back(Start(i) + glm::vec3(0.0f, 0.0f, 0.25f * static_cast<float>(c.squad[i].side)));
        world.Enlist(block, c.squad[i].type, c.squad[i].side, at.back());
    }
    const glm::vec3 expected = c.sameAs >= 0 ? at[static_cast<std::size_t>(c.sameAs)] : Where(c.spot);
    EXPECT_LT(Gap(block.FindSameCharacterPosition(c.side, c.type), expected), kTolerance);
}

// A partner must match in side and type: a type 1 unit of side 0 is none for side 1, which gets
// its first place, anchor 6. Without a partner only units of the same side are counted: in
// PlayersThird two of the three belong to the player, which leads to anchor 2. A side that already
// has four units gets the origin.
INSTANTIATE_TEST_SUITE_P(
    Squads, LandingSpot,
    ::testing::Values(LandingCase{"SameTypeOnTheSide", {{0, 1}, {0, 2}}, 0, 2, 1, {}},
                      LandingCase{"FirstOfTwoPartners", {{1, 2}, {1, 2}}, 1, 2, 0, {}},
                      LandingCase{"PartnerOnlyOnTheOtherSide", {{0, 1}}, 1, 1, -1, P(6)},
                      LandingCase{"OpponentsSecond", {{1, 0}, {0, 1}}, 1, 1, -1, M(6, 8)},
                      LandingCase{"PlayersThird", {{0, 0}, {1, 2}, {0, 1}}, 0, 2, -1, P(2)},
                      LandingCase{"PlayersFourth", {{0, 0}, {0, 0}, {0, 1}}, 0, 2, -1, P(3)},
                      LandingCase{"PlayersFifth", {{0, 0}, {0, 0}, {0, 1}, {0, 1}}, 0, 2, -1, kOrigin}),
    [](const auto& info) { return std::string(info.param.name); });

// `count` is the number of units the side already has and `k` the side's first anchor, 0 or 6.
struct NextPlaceCase {
    int count;
    int k;
    // Matters when one unit is there: 0 gives the place towards anchor k + 1, while 1 and 5 give
    // the one towards k + 2.
    int index;
    Spot spot;
};

class NextPlace : public BlockTest, public ::testing::WithParamInterface<NextPlaceCase> {};

TEST_P(NextPlace, FollowsTheCountTable) {
    const NextPlaceCase& c = GetParam();
    EXPECT_LT(Gap(block.NextPlacePosition(c.count, c.k, c.index), Where(c.spot)), kTolerance);
}

// Count 0 leads to anchor k, even with index 3. Counts 2 and 3 lead to anchors k + 2 and k + 3, so
// {3, 6, 3} is anchor 9. Counts 4 and -1 lie outside the table and give the origin.
INSTANTIATE_TEST_SUITE_P(Counts, NextPlace,
                         ::testing::Values(NextPlaceCase{0, 0, 0, P(0)}, NextPlaceCase{0, 6, 3, P(6)},
                                           NextPlaceCase{1, 0, 0, M(0, 1)}, NextPlaceCase{1, 0, 1, M(0, 2)},
                                           NextPlaceCase{1, 6, 5, M(6, 8)}, NextPlaceCase{2, 0, 2, P(2)},
                                           NextPlaceCase{3, 6, 3, P(9)}, NextPlaceCase{4, 0, 4, kOrigin},
                                           NextPlaceCase{-1, 0, 0, kOrigin}));

TEST_F(BlockTest, SquadBookkeeping) {
    Character& first = world.Enlist(block, 0, 0, Start(0));
    Character& enemy = world.Enlist(block, 1, 1, Start(1));
    Character& second = world.Enlist(block, 1, 0, Start(2));
    Character& third = world.Enlist(block, 0, 0, Start(3));
    EXPECT_EQ(block.TeamList(0), 3);
    EXPECT_EQ(block.TeamList(1), 1);
    // The lists keep the order of arrival and leave out the other side's unit that came in
    // between.
    EXPECT_EQ(block.PlayerCharacterList(), (Block::CharacterList{first, second, third}));
    EXPECT_EQ(block.EnemyCharacterList(), (Block::CharacterList{enemy}));

    // A Ref turns false when its object is destroyed, so it can still be asked afterwards, unlike
    // the plain reference `first`.
    engine::Ref<Character> removed(first);
    // The argument is a side, and only the first unit of that side goes: `second` and `third` also
    // have id 0 and stay.
    block.RemoveCharacterWithID(0);
    // No unit has id 7, so this call must leave the list as it is.
    block.RemoveCharacterWithID(7);
    EXPECT_EQ(block.characters, (Block::CharacterList{enemy, second, third}));
    world.Tick();
    EXPECT_FALSE(removed) << "the removed unit is destroyed";

    // Only takes the unit off the list. Unlike RemoveCharacterWithID it does not destroy the unit,
    // which even stays a child of the block.
    block.RemoveCharacter(second);
    EXPECT_EQ(block.characters, (Block::CharacterList{enemy, third}));
    world.Tick();
    EXPECT_EQ(second.transform().Parent(), &block.transform()) << "the caller decides what becomes of it";
}

class BlockLook : public BlockTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlockLook, MarkerReplacesTheBodyInTheSidesTint) {
    const int side = GetParam();
    // Body and marker exclude each other: a new block shows its body until EnableSprite swaps
    // them.
    EXPECT_TRUE(block.mesh->enabled());
    EXPECT_FALSE(block.sprite->enabled());
    block.EnableSprite(side);
    EXPECT_FALSE(block.mesh->enabled());
    EXPECT_TRUE(block.sprite->enabled());
    EXPECT_EQ(block.sprite->color, SideColours::kMarker[static_cast<std::size_t>(side)]);
    EXPECT_LT(Gap(block.sprite->transform().Forward(), {0, -1, 0}), kTolerance) << "lies flat, facing up";
}

INSTANTIATE_TEST_SUITE_P(Sides, BlockLook, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Player" : "Opponent"; });

// Four stages reachable (the bowman counts twice), so a piece's block draws from row 3 while a
// pre-placed one stops at row 2. Rows 2 and 3 give one type on the plain odds and another on the
// adjusted ones.
class BlockDraw : public BlockTest {
protected:
    BlockDraw() {
        CharacterProbabilityContainer& table = world.drawTable;
        // Each entry opens the row with the same index, so the second bowman opens row 3 without a
        // fourth type.
        table.allCharacters = {&world.Type(0), &world.Type(1), &world.Type(2), &world.Type(2)};
        table.container = {Row({0}), Row({0}), Row({1, 2}), Row({2, 0})};
        PlayerPrefs::SetInt("pikemanlock", 1);
        PlayerPrefs::SetInt("bowmanlock", 1);
    }

    CharacterProbabilityContainer::Container Row(std::vector<int> types) {
        CharacterProbabilityContainer::Container row;
        for (int type : types) row.characters.push_back(world.Type(type).Character);
        row.probabilities.assign(types.size(), 100);
        row.adjuster.assign(types.size(), 0);
        // Lowers the first bound from 100 to -1, below the smallest draw of 0. The first entry
        // therefore wins every draw on the plain odds and the second every draw on the adjusted
        // ones, so the result does not depend on the random number.
        if (types.size() > 1) row.adjuster[0] = -101;
        return row;
    }

    int DrawnType() const { return block.characters.at(0)->characterData->id; }
};

struct DrawCase {
    const char* name;
    bool tutorial;
    bool preplaced;
    int side;
    int loseCount;
    int winUpgradeCount;
    int type;
};

class BlockDrawPath : public BlockDraw, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(BlockDrawPath, PicksTheRowAndOddsOfItsPath) {
    const DrawCase& c = GetParam();
    world.tutorial.isTutorial = c.tutorial;
    world.grid.loseCount = c.loseCount;
    world.grid.winUpgradeCount = c.winUpgradeCount;
    // The list offers only type 1. It is used in the tutorial; the other paths draw from the
    // table.
    block.Init(c.side, {world.Type(1).Character}, c.preplaced);
    EXPECT_EQ(DrawnType(), c.type);
}

// Row 2 gives type 1 plain and 2 adjusted, row 3 gives 2 plain and 0 adjusted. A player's piece
// after two failures thus uses row 3 adjusted and is type 0. TutorialPrePlaced has the counts for
// adjusted odds, and the table would give it type 2, so its 1 can only come from the list.
INSTANTIATE_TEST_SUITE_P(
    Paths, BlockDrawPath,
    ::testing::Values(DrawCase{"TutorialPiece", true, false, 0, 0, 0, 1},
                      DrawCase{"TutorialPrePlaced", true, true, 1, 2, 2, 1},
                      DrawCase{"PrePlaced", false, true, 0, 0, 0, 1},
                      DrawCase{"PrePlacedAfterTwoFailures", false, true, 0, 2, 0, 2},
                      DrawCase{"Piece", false, false, 0, 0, 0, 2},
                      DrawCase{"PieceAfterOneFailure", false, false, 0, 1, 0, 2},
                      DrawCase{"PieceAfterTwoFailures", false, false, 0, 2, 0, 0},
                      DrawCase{"OpponentIgnoresFailures", false, false, 1, 2, 0, 2},
                      DrawCase{"OpponentAfterTwoWinsNoUpgrade", false, false, 1, 0, 2, 0},
                      DrawCase{"OpponentPrePlacedAfterTwoWins", false, true, 1, 0, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockDraw, OddsNumberIsDrawnFirstOnEveryPath) {
    constexpr std::uint64_t kSeed = 2024;
    for (const bool tutorial : {true, false}) {
        // Seeded before the block is spawned, so a number drawn during spawning would shift the
        // sequence and be noticed too.
        world.scene.random().Seed(kSeed);
        engine::Random reference(kSeed);
        // Skips the odds number, 0 to 100, that Init draws first, which brings the reference level
        // with the scene's generator.
        reference.Range(0, 101);
        world.tutorial.isTutorial = tutorial;
        // A new block for each pass, so that at(0) is the unit drawn in this pass.
        Block& drawn = world.SpawnBlock();
        drawn.Init(0, {world.Type(0).Character, world.Type(1).Character, world.Type(2).Character}, false);
        if (tutorial) {
            // The list holds types 0, 1 and 2 in order, so the second draw, an index into it,
            // equals the type's id.
            EXPECT_EQ(drawn.characters.at(0)->characterData->id, reference.Range(0, 3));
        } else {
            // The next numbers agree only if Init took exactly one from the sequence; the wide
            // range makes a chance match very unlikely.
            EXPECT_EQ(world.scene.random().Range(0, 1 << 30), reference.Range(0, 1 << 30))
                << "one draw, no more";
        }
    }
}

}  // namespace
