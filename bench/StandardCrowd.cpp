/*
 * Derives a repeatable crowd from agent indices: start, side, goal and opponent all follow from i
 * by arithmetic, so nothing is stored per agent. Build lays the ground mesh, creates the agents in
 * index order and lets Restart send them off. Later charges pass the same vector to Restart, and
 * its order must not change, because element i is taken as agent i.
 */
#include "StandardCrowd.h"

#include <cmath>
#include <string>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"

namespace standard_crowd {

namespace {

constexpr int kColumns = 6;
constexpr int kRows = 6;
constexpr int kPerCell = 7;
constexpr float kSpacing = 1.6f;
constexpr float kSquadRing = 0.45f;  // squads stand a centre unit and six around it

}  // namespace

const std::vector<glm::vec2>& Ground() {
    static const std::vector<glm::vec2> ground{{-6.3f, -6.3f}, {6.3f, -6.3f},  {6.3f, 7.0f},
                                               {4.5f, 20.5f},  {-4.5f, 20.5f}, {-6.3f, 7.0f}};
    return ground;
}

glm::vec3 Start(int i) {
    const int cell = (i / kPerCell) % (kColumns * kRows);
    const int spot = i % kPerCell;
    // Cells run along z first, centred on the origin: agent 7 is in cell 1, column 0, row 1, so
    // its squad centre is (-4, 0, -2.4).
    const float column = float(cell / kRows) - float(kColumns - 1) * 0.5f;
    const float row = float(cell % kRows) - float(kRows - 1) * 0.5f;
    glm::vec3 place{column * kSpacing, 0.0f, row * kSpacing};
    if (spot > 0) {
        const float angle = float(spot) * 2.0f * 3.14159265f / float(kPerCell - 1);
        place += kSquadRing * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
    }
    return place;
}

int Side(int i) {
    // The middle rows are centred at z = -0.8 and 0.8 and the ring reaches 0.45 at most, so no
    // squad straddles the two sides.
    return Start(i).z < 0.0f ? 0 : 1;
}

glm::vec3 Goal(int i) {
    const glm::vec3 start = Start(i);
    return {start.x, 0.0f, -start.z};
}

int Opponent(int i, int count) {
    const int cell = (i / kPerCell) % (kColumns * kRows);
    // Flips the row and keeps the column: cell 0 gives 5, so agent 0 faces agent 35. The modulo
    // below keeps the index under count, which must not be 0.
    const int mirrored = (cell / kRows) * kRows + (kRows - 1 - cell % kRows);
    return (mirrored * kPerCell + i % kPerCell) % count;
}

void Configure(engine::NavAgent& agent) {
    agent.SetRadius(0.35f);
    agent.SetAcceleration(20.0f);
    agent.SetSpeed(3.0f);
}

std::vector<engine::NavAgent*> Build(engine::Scene& scene, int count) {
    scene.nav().Build({Ground()});
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = scene.CreateObject("unit " + std::to_string(i));
        object.transform().SetPosition(Start(i));
        engine::NavAgent& agent = object.AddComponent<engine::NavAgent>();
        Configure(agent);
        agents.push_back(&agent);
    }
    Restart(agents);
    return agents;
}

void Restart(const std::vector<engine::NavAgent*>& agents) {
    for (std::size_t i = 0; i < agents.size(); ++i) {
        // Warp comes first so that the destination is set from the start, not from where the last
        // charge ended.
        agents[i]->Warp(Start(int(i)));
        agents[i]->SetDestination(Goal(int(i)));
    }
}

}  // namespace standard_crowd
