/*
 * Checks which ground outlines become a mesh and which are refused. Accepted shapes are probed
 * with NearestPoint, which gives no value when the mesh is too far away. For refused ones the
 * build must return false, log a single error and leave the world without a mesh, even if it had
 * one before. Both groups are tables of cases, and a last test walks an agent across two joined
 * polygons.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

using test::kLGround;
using test::kSquareGround;
using test::NavFixture;
using test::Outline;
using test::PrintTo;

struct MeshPoint {
    const char* name;
    Outline ground;
    glm::vec3 point;
    bool onMesh;  // the point itself lies on the mesh (else nothing is within the snap box)
};

class NavMeshShape : public NavFixture, public ::testing::WithParamInterface<MeshPoint> {};

TEST_P(NavMeshShape, CoversTheOutlineAndNothingElse) {
    const MeshPoint& c = GetParam();
    ASSERT_TRUE(nav().Build({c.ground}));
    EXPECT_TRUE(nav().HasMesh());
    const std::optional<glm::vec3> nearest = nav().NearestPoint(c.point);
    // Has to stop the test on a mismatch, and the early return below then covers the cases that
    // rightly find nothing.
    ASSERT_EQ(nearest.has_value(), c.onMesh);
    if (!nearest) return;
    EXPECT_NEAR(nearest->x, c.point.x, 0.05f);
    EXPECT_NEAR(nearest->z, c.point.z, 0.05f);
    EXPECT_NEAR(nearest->y, 0.0f, 0.01f);
}

// The near-corner point is 0.2 m from two edges and must come back within 5 cm, so the mesh has to
// reach close to its outline. The centre point hovers 0.5 m up and is still found, at ground
// height. Points expected to miss are 4 m from the nearest ground.
INSTANTIATE_TEST_SUITE_P(Grounds, NavMeshShape,
                         ::testing::Values(MeshPoint{"SquareCentre", kSquareGround, {0, 0.5f, 0}, true},
                                           MeshPoint{
                                               "SquareNearCorner", kSquareGround, {4.8f, 0, -4.8f}, true},
                                           MeshPoint{"FarOutsideSquare", kSquareGround, {9, 0, 0}, false},
                                           MeshPoint{"LLowerArm", kLGround, {8, 0, 2}, true},
                                           MeshPoint{"LUpperArm", kLGround, {2, 0, 8}, true},
                                           MeshPoint{"LInnerCorner", kLGround, {3.9f, 0, 3.9f}, true},
                                           MeshPoint{"LCutAwayQuarter", kLGround, {8, 0, 8}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The message is only a part of the expected error line, so the wording around it may change.
struct BadGround {
    const char* name;
    std::vector<Outline> polygons;
    NavBuildSettings settings;
    const char* message;
};

class NavMeshRejects : public NavFixture, public ::testing::WithParamInterface<BadGround> {};

TEST_P(NavMeshRejects, WithAnErrorLineAndAnEmptyWorld) {
    const BadGround& c = GetParam();
    // Added before any mesh exists, so it joins with the good build and must be taken off again by
    // the failed one.
    NavAgent& waiting = AddAgent({0, 0, 0});
    ASSERT_TRUE(nav().Build({kSquareGround}));  // a good mesh first: a failed build must not keep it
    LogCapture log;
    EXPECT_FALSE(nav().Build(c.polygons, c.settings));
    EXPECT_FALSE(nav().HasMesh());
    EXPECT_FALSE(waiting.IsOnNavMesh());
    ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_NE(log.Errors().front().find(c.message), std::string::npos) << log.Errors().front();
    Run(0.1f);  // stepping an empty world is harmless
    EXPECT_FALSE(waiting.IsOnNavMesh());
}

NavBuildSettings WithCellSize(float size) {
    NavBuildSettings settings;
    settings.cellSize = size;
    return settings;
}

NavBuildSettings WithAvoidance(int quality) {
    NavBuildSettings settings;
    settings.avoidanceQuality = quality;
    return settings;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Polygons and corners are numbered from zero in the messages: the bad value in NotANumber is in
// the second outline's second corner and is reported as polygon 1 corner 1. BowTie has a net area
// of 4, so an area test alone would pass it, but its first and third edges meet at about (1.33,
// 1.33).
INSTANTIATE_TEST_SUITE_P(
    Faults, NavMeshRejects,
    ::testing::Values(
        BadGround{"NoPolygons", {}, {}, "no ground polygons"},
        BadGround{"TwoCorners", {{{0, 0}, {1, 0}}}, {}, "ground polygon 0 needs at least 3 corners, has 2"},
        BadGround{"Collinear", {{{0, 0}, {1, 0}, {2, 0}}}, {}, "ground polygon 0 encloses no area"},
        BadGround{
            "RepeatedCorner", {{{0, 0}, {4, 0}, {4, 0}, {0, 4}}}, {}, "corners 1 and 2 are the same point"},
        BadGround{"BowTie", {{{0, 0}, {4, 4}, {4, 0}, {0, 2}}}, {}, "edges that cross each other"},
        BadGround{"NotANumber",
                  {kSquareGround, {{0, 0}, {kNaN, 0}, {0, 4}}},
                  {},
                  "ground polygon 1 corner 1 is not a finite point"},
        BadGround{
            "TooSmallToWalk", {{{0, 0}, {0.15f, 0}, {0.15f, 0.15f}, {0, 0.15f}}}, {}, "too small to walk"},
        BadGround{"ZeroCellSize", {kSquareGround}, WithCellSize(0.0f), "bad build settings"},
        BadGround{"AvoidanceOutOfRange", {kSquareGround}, WithAvoidance(7), "avoidance quality 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavFixture, SeveralPolygonsJoinIntoOneMesh) {
    // The L as two overlapping rectangles: an agent crosses from one to the other.
    const Outline lower{{0, 0}, {10, 0}, {10, 4}, {0, 4}};
    // Overlaps the lower rectangle in the band from z = 3 to 4. The straight line to the goal
    // leaves the ground, so the agent has to pass through that band.
    const Outline upper{{0, 3}, {4, 3}, {4, 10}, {0, 10}};
    ASSERT_TRUE(nav().Build({lower, upper}));
    NavAgent& agent = AddAgent({8, 0, 2});
    ASSERT_TRUE(agent.SetDestination({2, 0, 8}));
    EXPECT_TRUE(RunUntil([&] { return !agent.HasPath(); }, 10.0f));
    EXPECT_LT(glm::distance(agent.transform().Position(), glm::vec3(2, 0, 8)), 0.2f);
}

}  // namespace
}  // namespace engine
