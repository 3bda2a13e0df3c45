#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::nav {

// Triangles covering one ground outline (corners in x-z), as index triples into the outline, wound
// counter-clockwise in (x, z); or, for an outline that bounds no proper area, why not.
struct OutlineTriangles {
    std::vector<int> indices;
    std::string error;
};

// Ear clipping: handles concave outlines (an L-shaped field) as well as convex ones, in either winding.
OutlineTriangles TriangulateOutline(const std::vector<glm::vec2>& outline);

}  // namespace engine::nav
