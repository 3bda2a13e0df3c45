/*
 * Keeps an agent's settings and destination, and passes requests on to the scene's NavWorld while
 * the agent holds a place in the crowd. Without such a place the values wait here, and NavWorld
 * reads them when it places the agent. Enabling registers the agent and disabling takes it out
 * again.
 */
#include "engine/nav/NavAgent.h"

#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

NavWorld& NavAgent::world() const {
    return scene().nav();
}

void NavAgent::SetSpeed(float value) {
    SetCrowdParameter(agentSpeed, value);
}

void NavAgent::SetAcceleration(float value) {
    SetCrowdParameter(agentAcceleration, value);
}

void NavAgent::SetRadius(float value) {
    SetCrowdParameter(agentRadius, value);
}

void NavAgent::SetCrowdParameter(float& parameter, float value) {
    if (value == parameter) return;  // chasing sets the speed every frame
    parameter = value;
    if (IsOnNavMesh()) world().UpdateParameters(*this);
}

bool NavAgent::SetDestination(glm::vec3 target) {
    if (!IsActiveAndEnabled()) return false;
    if (IsOnNavMesh()) return world().RequestMove(*this, target);
    // Kept unsnapped and not yet checked against a mesh; NavWorld::Place requests it once the
    // agent joins.
    destination = target;
    hasPath = true;
    return true;
}

void NavAgent::ResetPath() {
    if (IsOnNavMesh()) world().ResetMove(*this);
    hasPath = false;
}

float NavAgent::RemainingDistance() const {
    if (!hasPath) return 0.0f;
    if (!IsOnNavMesh()) return glm::distance(transform().Position(), destination);
    return world().RemainingDistance(*this);
}

glm::vec3 NavAgent::Velocity() const {
    return IsOnNavMesh() ? world().Velocity(*this) : glm::vec3(0.0f);
}

bool NavAgent::Warp(glm::vec3 position) {
    // A disabled agent has no place in the crowd, so its transform moves without snapping.
    if (IsActiveAndEnabled()) return world().Warp(*this, position);
    transform().SetPosition(position);
    return true;
}

void NavAgent::OnEnable() {
    world().Register(*this);
}

void NavAgent::OnDisable() {
    world().Unregister(*this);
    hasPath = false;
}

}  // namespace engine
