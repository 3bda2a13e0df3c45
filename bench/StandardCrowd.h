#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class NavAgent;
class Scene;
}  // namespace engine

// The crowd the navigation benchmarks measure: a full 6 x 6 board's worth of units (seven to a
// 1.6 m cell, as packed squads stand) on that level's battlefield, the two halves charging through
// each other. Shared so that the final-battle frame can be measured on the same mesh and agents.
namespace standard_crowd {

inline constexpr int kFullBoardAgents = 250;
// Frames of one charge before the agents are put back: long enough for the two halves to meet.
inline constexpr int kChargeFrames = 240;

// The 6 x 6 level's ground: the board and the way to the castle.
const std::vector<glm::vec2>& Ground();
// Agent i's place: cells in board order, seven to a cell; side 0 holds the rows nearer -z.
glm::vec3 Start(int i);
int Side(int i);
// Its start mirrored across the board's middle: straight through the other side.
glm::vec3 Goal(int i);
// The agent standing where agent i's goal is, on the other side: the one it would chase.
int Opponent(int i, int count);
// Radius, acceleration and speed of the roster's first unit.
void Configure(engine::NavAgent& agent);

// Builds the mesh of Ground() in `scene` and `count` bare agents at their starts, heading for their goals.
std::vector<engine::NavAgent*> Build(engine::Scene& scene, int count = kFullBoardAgents);
// Puts every agent back at its start with its goal: a fresh charge.
void Restart(const std::vector<engine::NavAgent*>& agents);

}  // namespace standard_crowd
