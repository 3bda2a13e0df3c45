/*
 * Checks how AIPlacementProbability turns a drawn number into a placement type. The empty, merge
 * and attack bounds are tried in that order, and the first one that is not below the number
 * decides. One test body serves two sets of cases, one with rising bounds and one where the merge
 * bound falls below the empty bound.
 */
#include <gtest/gtest.h>

#include "game/level/LevelSO.h"

namespace {

struct PlacementCase {
    // Inclusive upper bounds, not separate shares: with 30, 60 and 100, Merge covers 31 to 60.
    int empty, merge, attack;
    int number;
    PlacementType expected;
};

class PlacementTypeTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTypeTest, TheFirstCumulativeBoundThatReachesTheNumberWins) {
    const PlacementCase& c = GetParam();
    const LevelSO::AIPlacementProbability odds{c.empty, c.merge, c.attack};
    EXPECT_EQ(odds.GetPlacementType(c.number), c.expected)
        << c.empty << "/" << c.merge << "/" << c.attack << " drawing " << c.number;
}

// Probes both ends of each span: 60 is above 30 but reaches the second bound, so it is Merge, and
// 61 moves on to Attack.
INSTANTIATE_TEST_SUITE_P(RisingBounds, PlacementTypeTest,
                         ::testing::Values(PlacementCase{30, 60, 100, 0, PlacementType::Empty},
                                           PlacementCase{30, 60, 100, 30, PlacementType::Empty},
                                           PlacementCase{30, 60, 100, 31, PlacementType::Merge},
                                           PlacementCase{30, 60, 100, 60, PlacementType::Merge},
                                           PlacementCase{30, 60, 100, 61, PlacementType::Attack},
                                           PlacementCase{30, 60, 100, 100, PlacementType::Attack}));

// A bound below the one before it takes no values of its own, and numbers above every bound go
// back to Empty.
INSTANTIATE_TEST_SUITE_P(FallingBounds, PlacementTypeTest,
                         ::testing::Values(PlacementCase{30, 25, 45, 0, PlacementType::Empty},
                                           PlacementCase{30, 25, 45, 30, PlacementType::Empty},
                                           PlacementCase{30, 25, 45, 31, PlacementType::Attack},
                                           PlacementCase{30, 25, 45, 45, PlacementType::Attack},
                                           PlacementCase{30, 25, 45, 46, PlacementType::Empty},
                                           PlacementCase{30, 25, 45, 100, PlacementType::Empty}));

}  // namespace
