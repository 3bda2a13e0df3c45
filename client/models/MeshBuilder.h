#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "client/models/MeshVertex.h"

namespace client {

// Low-poly primitives appended to one vertex and index list. Each primitive takes the current
// material (slot, tint), bone and placement, so a model reads as a list of parts.
class MeshBuilder {
public:
    struct Material {
        int slot = 0;
        glm::vec3 tint{1.0f};
    };

    void SetMaterial(int slot, glm::vec3 tint = glm::vec3(1.0f)) { material = {slot, tint}; }
    void SetBaked(glm::vec3 colour) { material = {kBakedSlot, colour}; }
    void SetBone(int value) { bone = value; }
    // Fewer sides and rings on round parts, and plain boxes for chamfered ones: the same model for
    // when it is seen small, with a third fewer triangles.
    void SetCoarse(bool value) { coarse = value; }
    // Model-space placement of the primitives that follow.
    void SetPlacement(const glm::mat4& value) { placement = value; }
    void ResetPlacement() { placement = glm::mat4(1.0f); }

    void Box(glm::vec3 centre, glm::vec3 size);
    // A box with its edges cut at 45 degrees: the low-poly look of a rounded box for few triangles
    // (faces, edge strips and corner triangles, all flat).
    void ChamferBox(glm::vec3 centre, glm::vec3 halfExtents, float bevel);
    // A frustum from a to b (a cone when one radius is 0); caps close its ends (limbs ending inside
    // other parts need none).
    void Cylinder(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int sides = 8, bool caps = true);
    // cover < 1 keeps only the top part (a dome for hair and helmets, whose lower half would be hidden).
    // A flat polygon facing along axis (or against it).
    void Disc(glm::vec3 centre, glm::vec3 axis, float radius, int sides, bool facingAxis);
    void Sphere(glm::vec3 centre, glm::vec3 radii, int rings = 6, int segments = 10, float cover = 1.0f);
    // The unit square at y 0 facing up, as a grid of cells x cells with shared corners, each corner
    // in the current slot with the tint tint() gives it (so shades blend softly across the grid).
    void Grid(int cells, glm::vec3 (*tint)(int x, int z));
    // Open cylinders through consecutive points.
    void Tube(const std::vector<glm::vec3>& points, float radius, int sides = 5);

    // Scales everything appended since vertex `first` about the origin (normals keep, being uniform).
    void ScaleSince(std::size_t first, float factor);

    const std::vector<MeshVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    // Moves the geometry out, leaving the builder empty for the next model.
    void TakeInto(std::vector<MeshVertex>& outVertices, std::vector<std::uint32_t>& outIndices);

private:
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal);
    void AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);
    void Polygon(glm::vec3 centre, glm::vec3 axis, float radius, int sides, bool facingAxis);
    // The segment count a round part gets: all of count, or half when coarse (but at least least).
    int Fewer(int count, int least) const;
    bool HiddenWhenSmall(glm::vec3 normal) const;

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Material material;
    int bone = 0;
    glm::mat4 placement{1.0f};
    bool coarse = false;
};

}  // namespace client
