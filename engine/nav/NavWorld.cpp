/*
 * Keeps one crowd over one mesh and carries positions between it and the agents' transforms. Build
 * makes the mesh, then the query and crowd over it, then joins the agents already registered.
 * Place is the one way into the crowd, shared by joining, warping and moves made from outside, and
 * it asks again for a path the agent still holds. Step first takes in outside moves, then updates
 * the crowd, then writes the results back. An agent's crowdIndex ties it to its crowd slot; -1
 * means it is waiting, and most private methods need it to be valid.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cstring>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Sizes this class's own query, which snaps points and slides path ends; the crowd searches its
// paths with a query of its own.
constexpr int kMaxSearchNodes = 2048;
constexpr float kArrivalTolerance = 0.05f;      // the crowd's braking makes the last centimetres slow
constexpr float kOutsideMoveTolerance = 1e-3f;  // above the round-off of a parent's transform
// Multiples of the agent's radius: the default 0.5 m looks 6 m around for neighbours and walls,
// and 15 m ahead when shortening the path.
constexpr float kCollisionQueryRadii = 12.0f;
constexpr float kPathOptimisationRadii = 30.0f;
constexpr float kSeparationWeight = 2.0f;
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION;

// One pass tries up to divisions x rings + 1 velocities and `depth` passes refine the best: {5, 2,
// 1} makes 11 samples, {7, 3, 3} makes 66.
struct AvoidanceSampling {
    unsigned char divisions;
    unsigned char rings;
    unsigned char depth;
};
// From coarse and cheap to fine and dear; NavBuildSettings::avoidanceQuality picks one.
constexpr AvoidanceSampling kAvoidance[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

// Detour passes points as three floats. The other way round, the calls below hand it the address
// of a vec3's x.
glm::vec3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavWorld::NavWorld() = default;

// Goes through Clear so that agents still registered are marked as off the mesh.
NavWorld::~NavWorld() {
    Clear();
}

bool NavWorld::Build(const std::vector<std::vector<glm::vec2>>& groundPolygons,
                     const NavBuildSettings& wanted) {
    Clear();
    // The quality indexes kAvoidance. The old mesh is already gone here, so a bad value leaves the
    // world empty like any other failure.
    if (wanted.avoidanceQuality < 0 || wanted.avoidanceQuality >= int(std::size(kAvoidance))) {
        Log::Error("Navigation mesh: avoidance quality {} is not one of 0 to {}", wanted.avoidanceQuality,
                   std::size(kAvoidance) - 1);
        return false;
    }
    mesh = NavMeshBuilder::Build(groundPolygons, wanted);
    if (!mesh) return false;
    // Has to be set before CreateCrowd, Snap and Parameters read it.
    settings = wanted;
    if (!CreateCrowd()) {
        // CreateCrowd can fail with the query already made. Snap tests the query alone but also
        // uses the crowd's filter, so the two must exist or go together.
        Clear();
        return false;
    }
    for (const Ref<NavAgent>& agent : agents) {
        if (NavAgent* a = agent.Get()) Join(*a);
    }
    return true;
}

// The query and the crowd both keep a pointer to the mesh, which must outlive them.
bool NavWorld::CreateCrowd() {
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
        Log::Error("Navigation mesh: could not set up path queries");
        return false;
    }
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(settings.maxAgents, settings.maxAgentRadius, mesh.get())) {
        Log::Error("Navigation mesh: could not set up a crowd of {} agents", settings.maxAgents);
        return false;
    }
    crowdUnused = true;
    // Starts from the defaults the crowd put in slot 0 and changes four fields. Slot i then holds
    // row i of kAvoidance, which is why Parameters can pass the quality on as the slot number.
    dtObstacleAvoidanceParams params;
    std::memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof(params));
    for (int i = 0; i < int(std::size(kAvoidance)); ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = kAvoidance[i].divisions;
        params.adaptiveRings = kAvoidance[i].rings;
        params.adaptiveDepth = kAvoidance[i].depth;
        crowd->setObstacleAvoidanceParams(i, &params);
    }
    return true;
}

// The agents stay in the list, so the next Build can join them again. Their slots need no removal
// one by one, as the whole crowd goes.
void NavWorld::Clear() {
    // A path over the old mesh means nothing on the next; a destination given while waiting stays.
    for (const Ref<NavAgent>& agent : agents) {
        if (NavAgent* a = agent.Get(); a && a->crowdIndex >= 0) {
            a->crowdIndex = -1;
            a->hasPath = false;
        }
    }
    // The crowd and the queries point into the mesh: they go first.
    crowd.reset();
    query.reset();
    mesh.reset();
}

std::size_t NavWorld::CrowdAgentCount() const {
    if (!crowd) return 0;
    std::size_t count = 0;
    // getAgentCount gives the size of the pool, used or not, so the active flag decides.
    for (int i = 0; i < crowd->getAgentCount(); ++i) count += crowd->getAgent(i)->active ? 1 : 0;
    return count;
}

// Uses filter 0, the one the agents move with, so a snapped point lies on a polygon they may
// enter.
std::optional<NavWorld::Snapped> NavWorld::Snap(glm::vec3 point) const {
    if (!query) return std::nullopt;
    const float extents[3] = {settings.snapExtents.x, settings.snapExtents.y, settings.snapExtents.z};
    dtPolyRef polygon = 0;
    float nearest[3];
    const dtStatus status = query->findNearestPoly(&point.x, extents, crowd->getFilter(0), &polygon, nearest);
    // A search that finds nothing still succeeds, with polygon 0 and `nearest` unset.
    if (dtStatusFailed(status) || polygon == 0) return std::nullopt;
    return Snapped{polygon, ToVec(nearest)};
}

std::optional<glm::vec3> NavWorld::NearestPoint(glm::vec3 point) const {
    const std::optional<Snapped> snapped = Snap(point);
    if (!snapped) return std::nullopt;
    return snapped->point;
}

void NavWorld::Parameters(const NavAgent& agent, dtCrowdAgentParams& params) const {
    params = dtCrowdAgentParams{};
    params.radius = agent.agentRadius;
    params.height = settings.agentHeight;
    params.maxAcceleration = agent.agentAcceleration;
    params.maxSpeed = agent.agentSpeed;
    params.collisionQueryRange = agent.agentRadius * kCollisionQueryRadii;
    params.pathOptimizationRange = agent.agentRadius * kPathOptimisationRadii;
    params.separationWeight = kSeparationWeight;
    params.updateFlags = kUpdateFlags;
    params.obstacleAvoidanceType = static_cast<unsigned char>(settings.avoidanceQuality);
    params.queryFilterType = 0;
}

// The stored slot lets Unregister find the agent without a search. Without a crowd the agent just
// waits in the list for Build.
void NavWorld::Register(NavAgent& agent) {
    agent.slot = agents.size();
    agents.emplace_back(agent);
    if (crowd) Join(agent);
}

// Fills the gap with the last agent: removing B from A, B, C, D leaves A, D, C with D's slot now
// 1. This reorders and shortens the list, so it must not run inside a loop over it.
void NavWorld::Unregister(NavAgent& agent) {
    Leave(agent);
    // A slot alone proves nothing, since it starts at 0; the entry must really be this agent.
    if (agent.slot >= agents.size() || agents[agent.slot].Get() != &agent) return;
    agents[agent.slot] = agents.back();
    if (NavAgent* moved = agents[agent.slot].Get()) moved->slot = agent.slot;
    agents.pop_back();
}

// Place fails for two reasons, and snapping once more tells them apart for the warning. The agent
// stays registered with crowdIndex -1.
void NavWorld::Join(NavAgent& agent) {
    if (Place(agent, agent.transform().Position())) return;
    const glm::vec3 at = agent.transform().Position();
    Log::Warning("NavAgent on \"{}\" could not join the crowd at ({}, {}, {}): {}", agent.object().Name(),
                 at.x, at.y, at.z,
                 Snap(at) ? fmt::format("the crowd is full ({} agents)", settings.maxAgents)
                          : std::string("no navigation mesh near there"));
}

// When nothing is near enough to snap to, it returns before touching the agent, which keeps its
// old place and path.
bool NavWorld::Place(NavAgent& agent, glm::vec3 position) {
    const std::optional<Snapped> snapped = Snap(position);
    if (!snapped) return false;
    // Leaving first frees the slot the new place takes, so a full crowd only turns away newcomers.
    Leave(agent);
    dtCrowdAgentParams params;
    Parameters(agent, params);
    const int index = crowd->addAgent(&snapped->point.x, &params);
    if (index < 0) return false;
    agent.crowdIndex = index;
    crowdUnused = false;
    agent.transform().SetPosition(snapped->point);
    // Set together with the transform, or the next Step would take this move for one made from
    // outside.
    agent.syncedPosition = snapped->point;
    if (agent.hasPath) RequestMove(agent, agent.destination);
    return true;
}

// Leaves hasPath and the destination alone, because Place reads them after the agent has left.
void NavWorld::Leave(NavAgent& agent) {
    if (agent.crowdIndex < 0) return;
    if (crowd) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
}

// Needs an agent in the crowd. When the destination is off the mesh the current path stays as it
// was; otherwise the snapped point is stored, not the one asked for.
bool NavWorld::RequestMove(NavAgent& agent, glm::vec3 destination) {
    const std::optional<Snapped> snapped = Snap(destination);
    if (!snapped) return false;
    if (glm::distance(ToVec(crowd->getAgent(agent.crowdIndex)->npos), snapped->point) <=
        ArrivalDistance(agent)) {
        // Already there: re-aiming at a standing target must not set the agent walking again.
        crowd->resetMoveTarget(agent.crowdIndex);
        agent.destination = snapped->point;
        agent.hasPath = false;
        return true;
    }
    // requestMoveTarget merely queues the search, which runs in later crowd updates, so true does
    // not yet mean a path was found.
    if (!SlideTarget(agent, *snapped) &&
        !crowd->requestMoveTarget(agent.crowdIndex, snapped->polygon, &snapped->point.x)) {
        return false;
    }
    agent.destination = snapped->point;
    agent.hasPath = true;
    return true;
}

// A chaser re-aims every frame at a target that has moved a little. While the new point lies in the
// polygon the path already ends in, the path stays and only its end moves: a new request would search
// again and drop the agent's wall cache each frame.
bool NavWorld::SlideTarget(NavAgent& agent, const Snapped& target) {
    dtCrowdAgent& crowdAgent = *crowd->getEditableAgent(agent.crowdIndex);
    // Sliding needs a finished, complete path: a pending search has no settled end, and a partial
    // one stops short of the target.
    if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID || crowdAgent.partial ||
        crowdAgent.targetRef != target.polygon || crowdAgent.corridor.getLastPoly() != target.polygon) {
        return false;
    }
    if (!crowdAgent.corridor.moveTargetPosition(&target.point.x, query.get(), crowd->getFilter(0)))
        return false;
    // The crowd plans again from targetPos, so it has to follow the corridor's end.
    dtVcopy(crowdAgent.targetPos, crowdAgent.corridor.getTarget());
    return true;
}

void NavWorld::ResetMove(NavAgent& agent) {
    crowd->resetMoveTarget(agent.crowdIndex);
}

// The crowd overwrites the agent's whole parameter block, so one changed value means filling in
// all of them. Path and velocity carry on.
void NavWorld::UpdateParameters(NavAgent& agent) {
    dtCrowdAgentParams params;
    Parameters(agent, params);
    crowd->updateAgentParameters(agent.crowdIndex, &params);
}

bool NavWorld::Warp(NavAgent& agent, glm::vec3 position) {
    // With no crowd the position is taken as it is, without snapping; Join snaps it once a mesh
    // exists.
    if (!crowd) {
        agent.transform().SetPosition(position);
        return true;
    }
    // A fresh crowd slot drops the old corridor and velocity; Place asks for the destination again.
    return Place(agent, position);
}

// The crowd holds just the next few corners. If those lie 3 m and 4 m along and the end is another
// 5 m away in a straight line, the result is 12, which can fall short of the real way round. With
// no corners yet it is the straight distance.
float NavWorld::RemainingDistance(const NavAgent& agent) const {
    const dtCrowdAgent& crowdAgent = *crowd->getAgent(agent.crowdIndex);
    glm::vec3 from = ToVec(crowdAgent.npos);
    float distance = 0.0f;
    bool reachesEnd = false;
    for (int i = 0; i < crowdAgent.ncorners; ++i) {
        const glm::vec3 corner = ToVec(&crowdAgent.cornerVerts[i * 3]);
        distance += glm::distance(from, corner);
        from = corner;
        reachesEnd = (crowdAgent.cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    if (!reachesEnd) distance += glm::distance(from, agent.destination);
    return distance;
}

glm::vec3 NavWorld::Velocity(const NavAgent& agent) const {
    // The velocity the agent really has, after the acceleration limit, not the one it wants.
    return ToVec(crowd->getAgent(agent.crowdIndex)->vel);
}

// Compares squared lengths, so a shift of up to 1 mm counts as round-off. If Place finds no mesh,
// Sync puts the transform back later in the same Step.
void NavWorld::FollowOutsideMove(NavAgent& agent) {
    const glm::vec3 at = agent.transform().Position();
    const glm::vec3 offset = at - agent.syncedPosition;
    if (glm::dot(offset, offset) <= kOutsideMoveTolerance * kOutsideMoveTolerance) return;
    if (!Place(agent, at)) {
        Log::Warning(
            "NavAgent on \"{}\" was moved off the navigation mesh to ({}, {}, {}); it stays on the mesh",
            agent.object().Name(), at.x, at.y, at.z);
    }
}

// A stopping distance of 0 still arrives at 0.05 m, while 1.5 stays 1.5.
float NavWorld::ArrivalDistance(const NavAgent& agent) {
    return std::max(agent.agentStoppingDistance, kArrivalTolerance);
}

// Arrival is tested on the position just written. It ends the path but keeps the destination.
void NavWorld::Sync(NavAgent& agent) {
    const glm::vec3 position = ToVec(crowd->getAgent(agent.crowdIndex)->npos);
    agent.transform().SetPosition(position);
    agent.syncedPosition = position;
    if (agent.hasPath && RemainingDistance(agent) <= ArrivalDistance(agent)) {
        crowd->resetMoveTarget(agent.crowdIndex);
        agent.hasPath = false;
    }
}

void NavWorld::Step(float deltaTime) {
    // Place clears crowdUnused, and it stays cleared until CreateCrowd runs again, even if all
    // agents leave.
    if (!crowd || crowdUnused) return;
    // Comes before the update, so the crowd moves each agent from where its owner put it;
    // afterwards Sync would overwrite that move.
    for (const Ref<NavAgent>& agent : agents) {
        if (NavAgent* a = agent.Get(); a && a->crowdIndex >= 0) FollowOutsideMove(*a);
    }
    crowd->update(deltaTime, nullptr);
    for (const Ref<NavAgent>& agent : agents) {
        if (NavAgent* a = agent.Get(); a && a->crowdIndex >= 0) Sync(*a);
    }
}

}  // namespace engine
