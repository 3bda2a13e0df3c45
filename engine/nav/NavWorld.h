#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/scene/Ref.h"

struct dtCrowdAgentParams;

namespace engine {

class NavAgent;

// The scene's navigation: a Recast mesh of the level's ground and a DetourCrowd moving the enabled
// NavAgents over it with obstacle avoidance and separation. Agents that are enabled while no mesh
// exists wait and join at the next Build.
class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Replaces any earlier mesh with one over the union of the outlines (x-z corners, ground at y = 0).
    // False, with error lines naming the fault, when nothing walkable could be built; the world is
    // then empty and its agents wait.
    bool Build(const std::vector<std::vector<glm::vec2>>& groundPolygons,
               const NavBuildSettings& settings = {});
    // Drops the mesh and the crowd; the agents on it lose their paths and wait for the next Build.
    void Clear();
    bool HasMesh() const { return crowd != nullptr; }

    // The point of the mesh nearest to `point` within the build's snap box.
    std::optional<glm::vec3> NearestPoint(glm::vec3 point) const;

    // Moves the crowd one step and puts every agent's transform where the crowd has it.
    void Step(float deltaTime);

    std::size_t AgentCount() const { return agents.size(); }  // enabled agents, waiting or not
    std::size_t CrowdAgentCount() const;                      // agents the crowd is moving
    // The bare crowd, for measuring the library on its own.
    dtCrowd* Crowd() { return crowd.get(); }

private:
    friend class NavAgent;

    struct Snapped {
        unsigned int polygon;
        glm::vec3 point;
    };

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void Join(NavAgent& agent);
    bool Place(NavAgent& agent, glm::vec3 position);
    void Leave(NavAgent& agent);
    bool RequestMove(NavAgent& agent, glm::vec3 destination);
    bool SlideTarget(NavAgent& agent, const Snapped& target);
    void ResetMove(NavAgent& agent);
    void UpdateParameters(NavAgent& agent);
    bool Warp(NavAgent& agent, glm::vec3 position);
    float RemainingDistance(const NavAgent& agent) const;
    glm::vec3 Velocity(const NavAgent& agent) const;

    void FollowOutsideMove(NavAgent& agent);
    void Sync(NavAgent& agent);
    static float ArrivalDistance(const NavAgent& agent);
    std::optional<Snapped> Snap(glm::vec3 point) const;
    void Parameters(const NavAgent& agent, dtCrowdAgentParams& params) const;
    bool CreateCrowd();

    NavBuildSettings settings;
    NavMeshHandle mesh;
    NavMeshQueryHandle query;
    CrowdHandle crowd;
    // Until its first agent joins, a fresh crowd has nothing to update: no agent, no path request.
    bool crowdUnused = true;
    std::vector<Ref<NavAgent>> agents;
};

}  // namespace engine
