/*
 * Runs navigation agents over small test meshes and checks where they end up, how fast they go and
 * how close they pass. Most tests build a mesh, add agents, give them destinations and then step
 * the scene with Run or RunUntil, whose optional second callback takes measurements along the way.
 * An agent is registered for as long as it exists but counts in the crowd only while it stands on
 * a mesh. Several tests turn on that difference, by disabling or destroying agents or by
 * replacing, clearing or filling the crowd.
 */
#include <algorithm>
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

// One journey for a single agent; the name becomes part of the test's name.
struct Trip {
    const char* name;
    Outline ground;
    glm::vec3 start;
    glm::vec3 end;
    float seconds;  // generous: distance over speed plus turning
};

class NavAgentTrip : public NavFixture, public ::testing::WithParamInterface<Trip> {};

// Inside the quarter the L lacks, with a little slack for the agent's round-off at the corner.
bool InCutAway(glm::vec3 p) {
    return p.x > 4.05f && p.z > 4.05f;
}

TEST_P(NavAgentTrip, ArrivesOverTheMesh) {
    const Trip& c = GetParam();
    ASSERT_TRUE(nav().Build({c.ground}));
    NavAgent& agent = AddAgent(c.start + glm::vec3(0, 0.3f, 0));  // starts a little above: snaps down
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().y, 0.0f, 0.01f);
    ASSERT_TRUE(agent.SetDestination(c.end));
    EXPECT_TRUE(agent.HasPath());
    const float straight = glm::distance(c.start, c.end);
    // No route can be shorter than the straight line. The slack of 0.05 covers the agent being
    // snapped to the mesh at either end.
    EXPECT_GE(agent.RemainingDistance(), straight - 0.05f);

    bool leftTheMesh = false;
    float fastest = 0.0f;
    const bool arrived = RunUntil([&] { return !agent.HasPath(); }, c.seconds,
                                  [&] {
                                      // Sampled during the whole run, because a shortcut over the
                                      // missing quarter would not show in the final position.
                                      leftTheMesh = leftTheMesh || InCutAway(agent.transform().Position());
                                      fastest = std::max(fastest, glm::length(agent.Velocity()));
                                  });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(leftTheMesh);
    EXPECT_LE(fastest, agent.speed() + 0.01f);
    // Together with the upper limit this shows that the agent really walked: one that was merely
    // placed at its goal, or crept there, would fail.
    EXPECT_GT(fastest, agent.speed() * 0.5f);
    EXPECT_LT(glm::distance(agent.transform().Position(), c.end), 0.1f);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

// LAroundTheCorner is the case that needs a real path: the straight line from (9, 2) to (2, 9)
// passes through (5.5, 5.5), inside the missing quarter, so the route has to bend round the corner
// at (4, 4).
INSTANTIATE_TEST_SUITE_P(Grounds, NavAgentTrip,
                         ::testing::Values(Trip{"SquareStraight", kSquareGround, {-4, 0, 0}, {4, 0, 0}, 5},
                                           Trip{"SquareDiagonal", kSquareGround, {-4, 0, -4}, {4, 0, 4}, 6},
                                           Trip{"SquareShortHop", kSquareGround, {0, 0, 0}, {0, 0, 0.5f}, 2},
                                           Trip{"LAroundTheCorner", kLGround, {9, 0, 2}, {2, 0, 9}, 8},
                                           Trip{"LAlongOneArm", kLGround, {1, 0, 1}, {1, 0, 9}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavFixture, StopsWithinStoppingDistanceAfterBraking) {
    ASSERT_TRUE(nav().Build({kSquareGround}));
    // The last two arguments are radius 0.3 and speed 2, the speed that the braking formula below
    // starts from.
    NavAgent& agent = AddAgent({-4, 0, 0}, 0.3f, 2.0f);
    agent.SetAcceleration(8.0f);
    agent.SetStoppingDistance(2.0f);
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return !agent.HasPath(); }, 6.0f));
    // The path is dropped on reaching the stopping distance, while the agent is still moving.
    Run(1.0f);  // let it brake
    const float left = glm::distance(agent.transform().Position(), glm::vec3(4, 0, 0));
    // 4 / 16 gives 0.25, so the agent comes to rest between 1.65 and 2 from its destination,
    // counting the 0.1 of slack.
    const float braking = 2.0f * 2.0f / (2.0f * 8.0f);  // v^2 / 2a
    EXPECT_LE(left, 2.0f);
    EXPECT_GE(left, 2.0f - braking - 0.1f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);

    // Re-aiming within the stopping distance, as a chaser does every frame, keeps it standing.
    const glm::vec3 standing = agent.transform().Position();
    // Standing about 1.75 short of the old goal, the agent is about 1.82 from the new one, still
    // within 2. The call succeeds but leaves no path to follow.
    EXPECT_TRUE(agent.SetDestination({4, 0, 0.5f}));
    EXPECT_FALSE(agent.HasPath());
    Run(0.5f);
    EXPECT_EQ(agent.transform().Position(), standing);
}

TEST_F(NavFixture, DisabledAgentStaysAndLeavesTheCrowd) {
    ASSERT_TRUE(nav().Build({kSquareGround}));
    NavAgent& idle = AddAgent({-4, 0, 2});
    idle.SetEnabled(false);
    const glm::vec3 idleAt = idle.transform().Position();
    // A disabled agent refuses a destination rather than saving it for later.
    EXPECT_FALSE(idle.SetDestination({4, 0, 2}));

    NavAgent& walker = AddAgent({-4, 0, -2});
    ASSERT_TRUE(walker.SetDestination({4, 0, -2}));
    Run(0.5f);
    walker.SetEnabled(false);
    EXPECT_FALSE(walker.HasPath());
    const glm::vec3 stoppedAt = walker.transform().Position();
    EXPECT_GT(stoppedAt.x, -4.0f);
    // The idle agent had already left, so disabling the walker empties the crowd.
    EXPECT_EQ(nav().CrowdAgentCount(), 0u);
    Run(1.0f);
    // Compared exactly: a disabled agent may not drift at all, even with its last velocity.
    EXPECT_EQ(walker.transform().Position(), stoppedAt);
    EXPECT_EQ(idle.transform().Position(), idleAt);

    walker.SetEnabled(true);  // rejoins where it stood, with no path
    EXPECT_TRUE(walker.IsOnNavMesh());
    EXPECT_FALSE(walker.HasPath());
    EXPECT_EQ(nav().CrowdAgentCount(), 1u);
}

TEST_F(NavFixture, ResetPathStopsTheAgent) {
    ASSERT_TRUE(nav().Build({kSquareGround}));
    NavAgent& agent = AddAgent({-4, 0, 0});
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    Run(0.5f);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    Run(1.0f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    // Half a second is too short to pass the middle, so this shows that the agent stopped early
    // and did not coast on to its goal.
    EXPECT_LT(agent.transform().Position().x, 0.0f);
}

TEST_F(NavFixture, DestroyedAgentLeavesTheCrowd) {
    ASSERT_TRUE(nav().Build({kSquareGround}));
    NavAgent& doomed = AddAgent({0, 0, 0});
    AddAgent({1, 0, 0});
    scene.Destroy(doomed.object());
    // Destroy takes effect as the scene advances, so one fixed step has to run before the counts
    // are read.
    Run(scene.clock().FixedStep());
    EXPECT_EQ(nav().CrowdAgentCount(), 1u);
    EXPECT_EQ(nav().AgentCount(), 1u);
}

// Two agents whose routes meet near the middle of the square at about the same time.
struct Crossing {
    const char* name;
    glm::vec3 aStart, aEnd, bStart, bEnd;
};

class NavAgentsCrossing : public NavFixture, public ::testing::WithParamInterface<Crossing> {};

TEST_P(NavAgentsCrossing, KeepApartAndBothArrive) {
    const Crossing& c = GetParam();
    ASSERT_TRUE(nav().Build({kSquareGround}));
    constexpr float kRadius = 0.4f;
    NavAgent& a = AddAgent(c.aStart, kRadius);
    NavAgent& b = AddAgent(c.bStart, kRadius);
    ASSERT_TRUE(a.SetDestination(c.aEnd));
    ASSERT_TRUE(b.SetDestination(c.bEnd));
    float closest = glm::distance(c.aStart, c.bStart);
    const bool arrived = RunUntil(
        [&] { return !a.HasPath() && !b.HasPath(); }, 10.0f,
        [&] {
            closest = std::min(closest, glm::distance(a.transform().Position(), b.transform().Position()));
        });
    EXPECT_TRUE(arrived);
    // The crowd resolves overlaps after moving, so a sliver of overlap within a frame is allowed.
    EXPECT_GE(closest, 2.0f * kRadius * 0.9f);
    EXPECT_LT(glm::distance(a.transform().Position(), c.aEnd), 0.2f);
    EXPECT_LT(glm::distance(b.transform().Position(), c.bEnd), 0.2f);
}

// In HeadOn each agent's start is the other's goal, so nothing in the layout favours a side to
// pass on. The offset case breaks that symmetry by 0.2.
INSTANTIATE_TEST_SUITE_P(
    Paths, NavAgentsCrossing,
    ::testing::Values(Crossing{"HeadOn", {-4, 0, 0}, {4, 0, 0}, {4, 0, 0}, {-4, 0, 0}},
                      Crossing{"Perpendicular", {-4, 0, 0}, {4, 0, 0}, {0, 0, -4}, {0, 0, 4}},
                      Crossing{"HeadOnSlightlyOffset", {-4, 0, 0}, {4, 0, 0}, {4, 0, 0.2f}, {-4, 0, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavFixture, TwoSquadsChargingThroughEachOtherNeverOverlap) {
    ASSERT_TRUE(nav().Build({kSquareGround}));
    constexpr float kRadius = 0.25f;
    constexpr int kPerSquad = 12;
    std::vector<NavAgent*> agents;
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? -3.5f : 3.5f;
        for (int i = 0; i < kPerSquad; ++i) {
            // Sets each squad out in two rows of six, with x from -2.5 to 2.5 and the second row
            // 0.7 further back. For side 0, i = 7 gives x = -1.5 and z = -4.2.
            const glm::vec3 start{float(i % 6) - 2.5f, 0, z + float(i / 6) * (side == 0 ? -0.7f : 0.7f)};
            agents.push_back(&AddAgent(start, kRadius));
            // The goal is the start mirrored in z, so both squads have to pass through the same
            // middle.
            ASSERT_TRUE(agents.back()->SetDestination({start.x, 0, -start.z}));
        }
    }
    // Only a starting value above the smallest gaps; the loop below lowers it.
    float closest = 10.0f;
    // The condition is never met on purpose, so the full six seconds are run and measured.
    RunUntil([] { return false; }, 6.0f,
             [&] {
                 for (std::size_t i = 0; i < agents.size(); ++i) {
                     // Starting at i + 1 visits each pair once and never measures an agent against
                     // itself: 276 pairs for 24 agents.
                     for (std::size_t j = i + 1; j < agents.size(); ++j) {
                         closest = std::min(closest, glm::distance(agents[i]->transform().Position(),
                                                                   agents[j]->transform().Position()));
                     }
                 }
             });
    // Agents touch at 0.5 between centres. In this crush the limit is 0.4, looser than the 90
    // percent asked of two agents alone.
    EXPECT_GE(closest, 2.0f * kRadius * 0.8f);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const float z = agents[i]->transform().Position().z;
        // The first twelve agents started at negative z and should now be beyond 2, the others
        // beyond -2.
        EXPECT_TRUE(i < kPerSquad ? z > 2.0f : z < -2.0f) << "agent " << i << " stuck at z " << z;
    }
}

TEST_F(NavFixture, AgentWaitsForTheMeshWithItsDestination) {
    NavAgent& agent = AddAgent({-4, 0.3f, 0});
    EXPECT_FALSE(agent.IsOnNavMesh());
    // Accepted with no mesh present: the destination is kept until there is one.
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    Run(0.5f);
    // Without a mesh there is nothing to snap to, so even the height of 0.3 stays untouched.
    EXPECT_EQ(agent.transform().Position(), glm::vec3(-4, 0.3f, 0));
    ASSERT_TRUE(nav().Build({kSquareGround}));
    // Building the mesh places the waiting agent by itself, with no step of the scene between.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(RunUntil([&] { return !agent.HasPath(); }, 5.0f));
    EXPECT_LT(glm::distance(agent.transform().Position(), glm::vec3(4, 0, 0)), 0.1f);
}

TEST_F(NavFixture, RebuildMovesAgentsToTheNewMeshWithoutLeaks) {
    ASSERT_TRUE(nav().Build({kSquareGround}));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        agents.push_back(&AddAgent({float(i), 0, 1}));
        agents.back()->SetDestination({-4, 0, -4});
    }
    Run(0.2f);
    // Goes back and forth five times, so that an agent left in an old crowd, or counted twice,
    // would show in the counts.
    for (int level = 0; level < 5; ++level) {
        ASSERT_TRUE(nav().Build({kLGround}));
        // Agents at x < 0 have no L under them any more and wait; the others moved over.
        std::size_t placed = 0;
        for (NavAgent* a : agents) {
            // The L has no ground at x < 0, where the destination (-4, 0, -4) lies, and no agent
            // may report a path on it.
            EXPECT_FALSE(a->HasPath());
            // Counted rather than fixed, because it depends on how far each agent had walked
            // before the swap.
            placed += a->IsOnNavMesh() ? 1 : 0;
        }
        EXPECT_EQ(nav().CrowdAgentCount(), placed);
        ASSERT_TRUE(nav().Build({kSquareGround}));
        // The agents that waited are back in the crowd as soon as ground lies under them again.
        EXPECT_EQ(nav().CrowdAgentCount(), agents.size());
    }
    nav().Clear();
    EXPECT_EQ(nav().CrowdAgentCount(), 0u);
    // Clearing removes the mesh and the crowd but not the registrations; those end only when the
    // objects are destroyed below.
    EXPECT_EQ(nav().AgentCount(), agents.size());
    for (NavAgent* a : agents) EXPECT_FALSE(a->IsOnNavMesh());
    for (NavAgent* a : agents) scene.Destroy(a->object());
    Run(scene.clock().FixedStep());
    EXPECT_EQ(nav().AgentCount(), 0u);
}

TEST_F(NavFixture, AgentOffTheMeshWaitsWithAWarning) {
    ASSERT_TRUE(nav().Build({kLGround}));
    // Has to exist before the agent is added, since the warning is written as the agent tries to
    // join.
    LogCapture log;
    NavAgent& agent = AddAgent({8, 0, 8});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_TRUE(log.Contains("could not join the crowd at (8, 0, 8): no navigation mesh near there"));
    // A warp onto the mesh also brings in an agent that could not join before.
    EXPECT_TRUE(agent.Warp({2, 0, 2}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.Warp({8, 0, 8}));
    // The failed warp leaves the agent where the successful one had put it.
    EXPECT_NEAR(agent.transform().Position().x, 2.0f, 0.05f);
}

TEST_F(NavFixture, CrowdFullTurnsNewcomersAway) {
    NavBuildSettings settings;
    // Two agents fill this crowd, so the third added below is the first to be refused.
    settings.maxAgents = 2;
    ASSERT_TRUE(nav().Build({kSquareGround}, settings));
    AddAgent({0, 0, 0});
    NavAgent& second = AddAgent({1, 0, 0});
    LogCapture log;
    NavAgent& third = AddAgent({2, 0, 0});
    EXPECT_FALSE(third.IsOnNavMesh());
    EXPECT_TRUE(log.Contains("the crowd is full (2 agents)"));
    EXPECT_TRUE(second.Warp({-2, 0, 0}));  // moving within a full crowd keeps the agent's slot
    EXPECT_TRUE(second.IsOnNavMesh());
}

TEST_F(NavFixture, MovingTheTransformTakesTheAgentThere) {
    ASSERT_TRUE(nav().Build({kSquareGround}));
    NavAgent& agent = AddAgent({-4, 0, 0});
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    Run(0.2f);
    agent.transform().SetPosition({-3, 0, 3});
    // One fixed step is enough for the agent to notice that its transform was moved from outside.
    Run(scene.clock().FixedStep());
    EXPECT_NEAR(agent.transform().Position().z, 3.0f, 0.1f);
    EXPECT_TRUE(agent.HasPath());  // it still heads for its destination
    EXPECT_TRUE(RunUntil([&] { return !agent.HasPath(); }, 5.0f));
    EXPECT_LT(glm::distance(agent.transform().Position(), glm::vec3(4, 0, 0)), 0.1f);
}

TEST_F(NavFixture, AgentUnderATurnedScaledParentMovesInWorldSpace) {
    // Units stand inside their blocks: the crowd's positions are world positions all the same.
    ASSERT_TRUE(nav().Build({kSquareGround}));
    SceneObject& block = scene.CreateObject("block");
    // Shift, turn and scale together make local and world coordinates differ on every ground axis,
    // so mixing the two up would send the agent off its route.
    block.transform().SetPosition({1, 0.5f, -2});
    block.transform().SetLocalEulerAngles({0, 37, 0});
    block.transform().SetLocalScale(glm::vec3(1.3f));
    NavAgent& agent = AddAgent({-3, 0, -3});
    agent.transform().SetParent(&block.transform());
    ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
    float fastest = 0.0f;
    const bool arrived = RunUntil([&] { return !agent.HasPath(); }, 5.0f,
                                  [&] { fastest = std::max(fastest, glm::length(agent.Velocity())); });
    EXPECT_TRUE(arrived);
    EXPECT_LT(glm::distance(agent.transform().Position(), glm::vec3(3, 0, 3)), 0.1f);
    // Round-off in the parent's transform taken for an outside move would restart it from rest each frame.
    EXPECT_GT(fastest, agent.speed() * 0.9f);
}

TEST_F(NavFixture, SpeedChangesTakeEffectAtOnce) {
    ASSERT_TRUE(nav().Build({kSquareGround}));
    NavAgent& agent = AddAgent({-4, 0, 0}, 0.3f, 1.0f);
    // At this rate speed 1 is reached in about 0.01 s and the later change to 2.5 in 0.015 s, so
    // both waits end well into steady walking.
    agent.SetAcceleration(100.0f);
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    Run(0.5f);
    EXPECT_NEAR(glm::length(agent.Velocity()), 1.0f, 0.05f);
    agent.SetSpeed(2.5f);
    Run(0.3f);
    // By now the agent has covered roughly 1.25 of its 8 units, so it is not yet slowing down for
    // its goal.
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.5f, 0.05f);
}

}  // namespace
}  // namespace engine
