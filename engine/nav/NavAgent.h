#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class NavWorld;

// Moves its object over the scene's navigation mesh as one of the crowd. While enabled it is in the
// crowd (placed at its position snapped to the mesh, or waiting for a mesh); the crowd sets the
// transform's position, y included, every frame. Turning is left to the owner: read Velocity().
// Moving the transform from outside takes the agent there, as Warp does.
class NavAgent final : public Component {
public:
    float speed() const { return agentSpeed; }
    void SetSpeed(float value);
    float acceleration() const { return agentAcceleration; }
    void SetAcceleration(float value);
    float radius() const { return agentRadius; }
    void SetRadius(float value);
    // Arrival counts this far from the destination: the agent then brakes and its path clears.
    float stoppingDistance() const { return agentStoppingDistance; }
    void SetStoppingDistance(float value) { agentStoppingDistance = value; }

    // Heads for the mesh point nearest to `destination`; one within stoppingDistance in a straight
    // line counts as reached at once. False when it is off the mesh or the agent is disabled; an
    // agent still waiting for a mesh keeps it for when it joins.
    bool SetDestination(glm::vec3 destination);
    void ResetPath();
    bool HasPath() const { return hasPath; }
    glm::vec3 Destination() const { return destination; }
    // Along the path's next corners, then straight on to the destination; 0 without a path.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    // Puts the agent at the mesh point nearest to `position`, keeping its destination. False, with the
    // agent left where it was, when that is off the mesh.
    bool Warp(glm::vec3 position);
    bool IsOnNavMesh() const { return crowdIndex >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    NavWorld& world() const;
    void SetCrowdParameter(float& parameter, float value);

    float agentSpeed = 3.5f;
    float agentAcceleration = 8.0f;
    float agentRadius = 0.5f;
    float agentStoppingDistance = 0.0f;
    glm::vec3 destination{0.0f};
    bool hasPath = false;
    int crowdIndex = -1;
    std::size_t slot = 0;            // index in the world's agent list
    glm::vec3 syncedPosition{0.0f};  // where the crowd last put the transform
};

}  // namespace engine
