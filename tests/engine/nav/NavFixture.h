#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine::test {

using Outline = std::vector<glm::vec2>;

// A 10 m square field and an L of the same size with its upper right quarter cut away.
inline const Outline kSquareGround{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
inline const Outline kLGround{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};

// Table rows print as their case name (gtest would dump their bytes, padding included).
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A scene stepped at the game's fixed rate, with helpers to place agents and run until something holds.
class NavFixture : public ::testing::Test {
protected:
    NavWorld& nav() { return scene.nav(); }

    NavAgent& AddAgent(glm::vec3 position, float radius = 0.3f, float speed = 3.0f) {
        SceneObject& object = scene.CreateObject("agent " + std::to_string(++agentCount));
        object.transform().SetPosition(position);
        NavAgent& agent = object.AddComponent<NavAgent>();
        agent.SetRadius(radius);
        agent.SetSpeed(speed);
        return agent;
    }

    // Ticks until `done` holds or `seconds` pass, calling `watch` after each frame; true when done.
    bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& watch = {}) {
        const float step = scene.clock().FixedStep();
        for (float t = 0.0f; t < seconds; t += step) {
            scene.Tick(step);
            if (watch) watch();
            if (done()) return true;
        }
        return false;
    }

    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    Scene scene;
    int agentCount = 0;
};

}  // namespace engine::test
