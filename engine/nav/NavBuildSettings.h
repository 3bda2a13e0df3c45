#pragma once

#include <glm/glm.hpp>

namespace engine {

// How NavWorld voxelises the ground and sizes its crowd. Lengths in metres.
struct NavBuildSettings {
    float cellSize = 0.1f;  // finer follows the outline closer and builds slower
    float cellHeight = 0.05f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    // Keeps agent centres this far inside the outline; 0 lets them reach every authored point.
    float edgeErosion = 0.0f;
    int maxAgents = 512;
    float maxAgentRadius = 0.6f;
    // Half size of the box searched for the mesh around a point (agent positions, destinations).
    glm::vec3 snapExtents{2.0f, 4.0f, 2.0f};
    // 0 (cheapest) to 3 (best): how many velocities obstacle avoidance samples per agent.
    int avoidanceQuality = 3;
};

}  // namespace engine
