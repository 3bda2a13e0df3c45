/*
 * Turns boxes, frusta, spheres, discs and grids into vertices and triangles. Shapes reduce to
 * AddVertex, which applies the current placement, material and bone, and AddTriangle, which
 * settles the winding from the stored normals, so a triangle's vertices must exist before it is
 * added. Indices count from the builder's own first vertex until TakeInto empties the lists. State
 * such as the coarse flag affects only the shapes that follow it.
 */
#include "client/models/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace client {

namespace {

// Any two unit vectors perpendicular to axis and to each other.
std::pair<glm::vec3, glm::vec3> Perpendiculars(glm::vec3 axis) {
    // A helper nearly parallel to the axis would give a cross product near zero, so a steep axis
    // uses x instead of y. The axis must have unit length: (0, 1, 0) gives u = (0, 0, 1) and v =
    // (1, 0, 0).
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    return {u, glm::cross(axis, u)};
}

// The corners of the face across `axis` on side `sign`, as octant signs (each component +-1), in
// order around the face.
std::array<glm::vec3, 4> FaceCorners(int axis, float sign) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    // The two sign lists walk around the square instead of crossing it. For axis 1 and sign 1, u
    // is z and v is x, giving (-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1).
    const float us[4] = {-1, 1, 1, -1};
    const float vs[4] = {-1, -1, 1, 1};
    std::array<glm::vec3, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i][axis] = sign;
        corners[i][u] = us[i];
        corners[i][v] = vs[i];
    }
    return corners;
}

glm::vec3 AxisNormal(int axis, float sign) {
    glm::vec3 normal(0.0f);
    normal[axis] = sign;
    return normal;
}

}  // namespace

std::uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, so
    // the placement must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    MeshVertex v;
    v.position = glm::vec3(placement * glm::vec4(position, 1.0f));
    v.normal = glm::normalize(normalMatrix * normal);
    v.tint = material.tint;
    v.slot = static_cast<float>(material.slot);
    v.bone = static_cast<float>(bone);
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The winding follows the normals, so mirrored placements and every primitive agree on what is
    // outside: the face's cross product points the way its vertex normals do.
    const MeshVertex& va = vertices[a];
    const MeshVertex& vb = vertices[b];
    const MeshVertex& vc = vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // For (0, 0, 0), (1, 0, 0), (0, 0, 1) the cross product is (0, -1, 0); with three normals
    // pointing up the dot product is -3, so b and c trade places.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// The corners must run around the face, because the split follows the a-c diagonal. Each quad owns
// its four vertices, so adjoining faces keep separate normals and shade flat.
void MeshBuilder::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    if (HiddenWhenSmall(normal)) return;
    const std::uint32_t ia = AddVertex(a, normal);
    const std::uint32_t ib = AddVertex(b, normal);
    const std::uint32_t ic = AddVertex(c, normal);
    const std::uint32_t id = AddVertex(d, normal);
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
}

void MeshBuilder::AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    const glm::vec3 normal = glm::normalize(outward);
    // C++ leaves the order of these three calls open, so the storage order may vary, but each
    // returned index still names its own corner.
    AddTriangle(AddVertex(a, normal), AddVertex(b, normal), AddVertex(c, normal));
}

int MeshBuilder::Fewer(int count, int least) const {
    // Halving rounds down before the minimum applies: when coarse, (10, 3) gives 5 and (5, 3)
    // gives 3.
    return coarse ? std::max(least, count / 2) : count;
}

// The cameras look down on the field, so a small figure never shows a face turned to the ground.
bool MeshBuilder::HiddenWhenSmall(glm::vec3 normal) const {
    // Tests the normal as placed in the model; below -0.7 it points within about 45 degrees of
    // straight down.
    return coarse && glm::normalize(glm::mat3(placement) * normal).y < -0.7f;
}

// At full detail this makes 44 triangles: 12 on the faces, 24 on the edge strips and 8 at the
// corners. Box takes full sizes, hence the doubled half extents in the coarse case.
void MeshBuilder::ChamferBox(glm::vec3 centre, glm::vec3 halfExtents, float bevel) {
    if (coarse) {
        Box(centre, halfExtents * 2.0f);
        return;
    }
    // A bevel larger than the smallest half extent would turn the inner box inside out.
    bevel = glm::min(bevel, glm::min(halfExtents.x, glm::min(halfExtents.y, halfExtents.z)));
    const glm::vec3 inner = halfExtents - bevel;
    // The corner of octant s (each component +-1) on the face across axis `axis`.
    const auto corner = [&](glm::vec3 s, int axis) {
        // Full extent along the face's axis, pulled in by the bevel on the other two. Half extents
        // (0.5, 0.1, 0.5) with bevel 0.05 put octant (1, 1, 1) of the y face at (0.45, 0.1, 0.45).
        glm::vec3 p = inner * s;
        p[axis] = halfExtents[axis] * s[axis];
        return centre + p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            const auto s = FaceCorners(axis, sign);
            AddQuad(corner(s[0], axis), corner(s[1], axis), corner(s[2], axis), corner(s[3], axis),
                    AxisNormal(axis, sign));
        }
        // The four edge strips running along `axis`, between the faces across u and v.
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                glm::vec3 low(0.0f), high(0.0f);
                low[axis] = -1.0f;
                high[axis] = 1.0f;
                low[u] = high[u] = su;
                low[v] = high[v] = sv;
                glm::vec3 outward(0.0f);
                outward[u] = su;
                outward[v] = sv;
                // Goes along the strip on the u face and back on the v face, which keeps the
                // corners in order around it. AddVertex normalizes the diagonal normal.
                AddQuad(corner(low, u), corner(high, u), corner(high, v), corner(low, v), outward);
            }
        }
    }
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                const glm::vec3 s(x, y, z);
                AddFlatTriangle(corner(s, 0), corner(s, 1), corner(s, 2), s);
            }
        }
    }
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size) {
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const auto s = FaceCorners(axis, sign);
            AddQuad(centre + s[0] * half, centre + s[1] * half, centre + s[2] * half, centre + s[3] * half,
                    AxisNormal(axis, sign));
        }
    }
}

void MeshBuilder::Disc(glm::vec3 centre, glm::vec3 axis, float radius, int sides, bool facingAxis) {
    // The count is reduced here and not in Polygon, because Cylinder passes Polygon a count it has
    // already reduced; otherwise coarse caps would be halved twice and miss the wall's rim.
    Polygon(centre, axis, radius, Fewer(sides, 4), facingAxis);
}

void MeshBuilder::Polygon(glm::vec3 centre, glm::vec3 axis, float radius, int sides, bool facingAxis) {
    const auto [u, v] = Perpendiculars(axis);
    const glm::vec3 normal = facingAxis ? axis : -axis;
    // Leaves before any vertex is added, so a hidden polygon leaves no unused vertices behind.
    if (HiddenWhenSmall(normal)) return;
    const std::uint32_t middle = AddVertex(centre, normal);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < sides; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        AddVertex(centre + (u * std::cos(angle) + v * std::sin(angle)) * radius, normal);
    }
    for (int i = 0; i < sides; ++i)
        AddTriangle(middle, first + static_cast<std::uint32_t>(i),
                    first + static_cast<std::uint32_t>((i + 1) % sides));
}

void MeshBuilder::Cylinder(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int sides, bool caps) {
    const float length = glm::length(b - a);
    // Coinciding ends have no direction, and the division below would be by zero.
    if (length < 1e-6f) return;
    sides = Fewer(sides, 3);
    const glm::vec3 axis = (b - a) / length;
    const auto [u, v] = Perpendiculars(axis);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < sides; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec3 radial = u * std::cos(angle) + v * std::sin(angle);
        // Tilted by the taper so that cones shade as cones.
        const glm::vec3 normal = glm::normalize(radial * length + axis * (radiusA - radiusB));
        AddVertex(a + radial * radiusA, normal);
        AddVertex(b + radial * radiusB, normal);
    }
    for (int i = 0; i < sides; ++i) {
        // Vertices lie in pairs, the a end first, so side i starts at first + 2i. With 8 sides the
        // last one joins pair offset 14 back to 0. At a cone's tip the vertices coincide but keep
        // separate normals.
        const std::uint32_t i0 = first + static_cast<std::uint32_t>(2 * i);
        const std::uint32_t i1 = first + static_cast<std::uint32_t>(2 * ((i + 1) % sides));
        AddTriangle(i0, i1, i1 + 1);
        AddTriangle(i0, i1 + 1, i0 + 1);
    }
    if (!caps) return;
    // A zero radius is a tip with nothing to close. The caps reuse the same axis and side count,
    // so their rims land on the wall's points.
    if (radiusA > 0.0f) Polygon(a, axis, radiusA, sides, false);
    if (radiusB > 0.0f) Polygon(b, axis, radiusB, sides, true);
}

void MeshBuilder::Sphere(glm::vec3 centre, glm::vec3 radii, int rings, int segments, float cover) {
    rings = Fewer(rings, 2);
    segments = Fewer(segments, 4);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // A dome ends at a ring instead of closing at the bottom pole.
    const bool closed = cover >= 1.0f;
    for (int r = 0; r <= rings; ++r) {
        // Angles run down from the top pole: cover 0.5 with 3 rings gives 0, 30, 60 and 90
        // degrees, ending at the equator.
        const float polar =
            glm::pi<float>() * glm::min(cover, 1.0f) * static_cast<float>(r) / static_cast<float>(rings);
        // The extra column repeats the first one's positions, so the index arithmetic below needs
        // no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 unit(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth));
            // Dividing by the radii gives an ellipsoid's true normal, so no radius may be zero.
            AddVertex(centre + unit * radii, glm::normalize(unit / radii));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + r * stride + s;
            // At a pole a whole ring shares one point, so one triangle of each cell there has no
            // area and is skipped. A closed sphere of 6 rings and 10 segments gets 100 triangles.
            if (r > 0) AddTriangle(a, a + 1, a + stride + 1);
            if (r + 1 < static_cast<std::uint32_t>(rings) || !closed)
                AddTriangle(a, a + stride + 1, a + stride);
        }
    }
}

void MeshBuilder::Grid(int cells, glm::vec3 (*tint)(int x, int z)) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // AddVertex reads its tint from the material, so each corner's tint is set there and the
    // caller's material is put back afterwards.
    const Material kept = material;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            material.tint = tint(x, z);
            // Maps corner numbers to -0.5 to 0.5, so x = 3 of 10 cells lands at -0.2; cells must
            // be at least 1.
            const glm::vec2 at = glm::vec2(x, z) / static_cast<float>(cells) - 0.5f;
            AddVertex({at.x, 0.0f, at.y}, {0.0f, 1.0f, 0.0f});
        }
    }
    material = kept;
    const auto stride = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            const std::uint32_t a = first + z * stride + x;
            AddTriangle(a, a + 1, a + stride + 1);
            AddTriangle(a, a + stride + 1, a + stride);
        }
    }
}

void MeshBuilder::Tube(const std::vector<glm::vec3>& points, float radius, int sides) {
    // Adding 1 to i, not subtracting from the unsigned size, makes an empty list or a single point
    // add nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Cylinder(points[i], points[i + 1], radius, radius, sides, false);
}

// Take `first` from Vertices().size() before adding the parts; earlier vertices stay as they are.
void MeshBuilder::ScaleSince(std::size_t first, float factor) {
    for (std::size_t i = first; i < vertices.size(); ++i) vertices[i].position *= factor;
}

void MeshBuilder::TakeInto(std::vector<MeshVertex>& outVertices, std::vector<std::uint32_t>& outIndices) {
    outVertices = std::move(vertices);
    outIndices = std::move(indices);
    // A moved-from vector has no guaranteed contents, so both are cleared explicitly. Material,
    // bone and the coarse flag carry over to the next model; only the placement is reset.
    vertices.clear();
    indices.clear();
    ResetPlacement();
}

}  // namespace client
