#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

// Runs Recast over flat ground outlines on y = 0 and hands back the Detour mesh; on any fault it logs
// an error line naming it and returns an empty handle.
class NavMeshBuilder {
public:
    static NavMeshHandle Build(const std::vector<std::vector<glm::vec2>>& groundPolygons,
                               const NavBuildSettings& settings);
    // The same without the error line: on a fault `failure` says what it is (e.g. "ground polygon 0
    // has edges that cross each other"), for a caller that reports it in its own words.
    static NavMeshHandle Build(const std::vector<std::vector<glm::vec2>>& groundPolygons,
                               const NavBuildSettings& settings, std::string& failure);

private:
    struct Ground {
        std::vector<float> vertices;  // x, y, z per corner
        std::vector<int> triangles;
    };

    static bool CollectGround(const std::vector<std::vector<glm::vec2>>& groundPolygons, Ground& ground,
                              std::string& failure);
    static bool SettingsValid(const NavBuildSettings& settings, std::string& failure);
};

}  // namespace engine
