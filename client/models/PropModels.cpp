/*
 * Composes each prop from a few boxes, cylinders, spheres, grids and tubes appended to the
 * caller's MeshBuilder. The builder carries state: SetMaterial or SetBaked decides the colour of
 * the shapes that follow, until the next such call. Parts in a material slot take their colour
 * from the scene, while baked parts keep the constants below. Sizes are chosen so that parts touch
 * or overlap slightly, so moving one part usually means moving its neighbours.
 */
#include "client/models/PropModels.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "client/models/Palette.h"

namespace client {

namespace {

constexpr glm::vec3 kEarth{0.47f, 0.34f, 0.22f};
constexpr glm::vec3 kGrassEdge{0.40f, 0.60f, 0.28f};
constexpr glm::vec3 kRoof{0.36f, 0.38f, 0.50f};
constexpr glm::vec3 kPole{0.88f, 0.86f, 0.80f};
using Palette::kGold;
constexpr glm::vec3 kMagenta{1.0f, 0.0f, 1.0f};
constexpr glm::vec3 kMeadow{0.46f, 0.64f, 0.33f};
constexpr glm::vec3 kBark{0.42f, 0.30f, 0.20f};
constexpr glm::vec3 kLeaves{0.26f, 0.50f, 0.24f};
constexpr glm::vec3 kStone{0.62f, 0.62f, 0.60f};
constexpr int kMeadowPatches = 12;

constexpr int kGroundPatches = 10;
constexpr float kCoinHalfThickness = 0.06f;
// The rim's centre line at 0.455 plus its width of 0.035 reaches 0.49, just inside the coin's
// radius of 0.5.
constexpr float kCoinRim = 0.455f;
constexpr float kCoinRimWidth = 0.035f;
constexpr int kCoinSides = 28;
constexpr int kCoinRimSegments = 24;
constexpr float kFlagScale = 1.5f;

// Two repeatable numbers in 0-1 for grid point (x, z).
glm::vec2 Noise(int x, int z) {
    // The casts to unsigned make negative coordinates usable and let the products wrap without
    // undefined behaviour.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(z) * 19349663U;
    h ^= h >> 13;
    h *= 0x5bd1e995U;
    h ^= h >> 15;
    // The low and high 16 bits give the two numbers; dividing by 65535 makes both 0 and 1
    // reachable.
    return glm::vec2(static_cast<float>(h & 0xFFFF) / 65535.0f, static_cast<float>(h >> 16) / 65535.0f);
}

// Grass in patches of lighter, darker and yellower green.
glm::vec3 MeadowAt(int x, int z) {
    const glm::vec2 n = Noise(x, z);
    // n.x scales the brightness between 0.93 and 1.07; n.y adds up to 0.05 red and 0.03 green,
    // which pulls the patch towards yellow.
    return kMeadow * (0.93f + 0.14f * n.x) + glm::vec3(0.05f, 0.03f, 0.0f) * n.y;
}

// Trodden earth: the field's colour a little lighter or darker in places.
glm::vec3 GroundAt(int x, int z) {
    // A grey factor from 0.95 to 1.02 that shades the material colour. The offsets read another
    // part of the noise than MeadowAt does, so the two patterns don't match.
    return glm::vec3(0.95f + 0.07f * Noise(x + 101, z + 57).x);
}

// Spaces the blocks evenly round a circle, starting on +x; a count of 8 puts one every 45 degrees.
// The blocks themselves stay aligned to the axes.
void Battlements(MeshBuilder& b, glm::vec3 centre, float radius, int count) {
    for (int i = 0; i < count; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
        b.Box(centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius, {0.16f, 0.18f, 0.16f});
    }
}

}  // namespace

void PropModels::Cell(MeshBuilder& b) {
    b.SetMaterial(0);
    // ChamferBox takes half extents, where Box takes full sizes: 0.5 covers the unit square and
    // 0.1 puts the top at y 0.1.
    b.ChamferBox({0.0f, 0.0f, 0.0f}, {0.5f, 0.1f, 0.5f}, 0.05f);
}

void PropModels::Block(MeshBuilder& b) {
    b.SetMaterial(0);
    b.ChamferBox({0.0f, 0.0f, 0.0f}, glm::vec3(0.5f), 0.12f);
}

void PropModels::Ground(MeshBuilder& b) {
    b.SetMaterial(0);
    b.Grid(kGroundPatches, GroundAt);
    b.SetBaked(kGrassEdge);
    // The top lies at y -0.001, just under the grid, so the two surfaces don't fight for depth;
    // the extra 0.004 lets the edge show round the sides.
    b.Box({0.0f, -0.041f, 0.0f}, {1.004f, 0.08f, 1.004f});
    b.SetBaked(kEarth);
    b.Box({0.0f, -0.5f, 0.0f}, {0.99f, 0.8f, 0.99f});
}

void PropModels::Castle(MeshBuilder& b) {
    b.SetMaterial(0);
    b.Box({0.0f, 0.8f, 0.0f}, {2.4f, 1.6f, 1.8f});
    for (int i = 0; i < 6; ++i) {
        // Six blocks run from x -1.05 to 1.05. At 0.2 high and centred on 1.7, they stand exactly
        // on the wall's top at 1.6.
        const float x = -1.05f + 0.42f * static_cast<float>(i);
        b.Box({x, 1.7f, -0.85f}, {0.22f, 0.2f, 0.14f});
        b.Box({x, 1.7f, 0.85f}, {0.22f, 0.2f, 0.14f});
    }
    // The darker tint sets the keep off from the walls while both still follow the material
    // colour.
    b.SetMaterial(0, glm::vec3(0.88f));
    b.Box({0.0f, 1.25f, 0.0f}, {1.1f, 2.5f, 1.1f});
    Battlements(b, {0.0f, 2.58f, 0.0f}, 0.48f, 8);
    for (float x : {-1.3f, 1.3f}) {
        for (float z : {-0.95f, 0.95f}) {
            b.SetMaterial(0, glm::vec3(0.95f));
            b.Cylinder({x, 0.0f, z}, {x, 2.2f, z}, 0.42f, 0.38f, 10);
            b.SetBaked(kRoof);
            // An end radius of 0 makes a cone, and its base of 0.5 overhangs the tower's top of
            // 0.38.
            b.Cylinder({x, 2.2f, z}, {x, 3.1f, z}, 0.5f, 0.0f, 10);
        }
    }
    b.SetBaked(Palette::kLeather);
    // The gate reaches z -0.95, so it stands 0.05 proud of the wall's face at -0.9.
    b.ChamferBox({0.0f, 0.42f, -0.91f}, {0.32f, 0.42f, 0.04f}, 0.03f);
    b.SetBaked(kGold);
    b.Sphere({0.0f, 3.35f, 0.0f}, glm::vec3(0.1f), 4, 8);
    b.SetBaked(kPole);
    b.Cylinder({0.0f, 2.5f, 0.0f}, {0.0f, 3.3f, 0.0f}, 0.03f, 0.03f, 6);
}

void PropModels::Flag(MeshBuilder& b) {
    // Marks where the flag begins, so that the scaling at the end leaves alone anything the
    // builder already held.
    const std::size_t first = b.Vertices().size();
    b.SetBaked(kPole);
    b.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, 0.05f, 0.04f, 8);
    b.SetBaked(kGold);
    b.Sphere({0.0f, 2.05f, 0.0f}, glm::vec3(0.08f), 4, 8);
    // The cloth waves in three panels that bend away from the pole.
    b.SetMaterial(0);
    const float panel = 0.3f;
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x 0.19, 0.49 and 0.79, and each panel is 0.31 wide, so neighbours
        // overlap by 0.01. The sine shifts them to z of about 0, 0.049 and -0.022.
        const float x = 0.04f + panel * (static_cast<float>(i) + 0.5f);
        const float z = 0.05f * std::sin(static_cast<float>(i) * 1.8f);
        b.Box({x, 1.7f, z}, {panel + 0.01f, 0.6f, 0.03f});
    }
    // Built at a human scale, shown larger so that it reads beside the castle.
    b.ScaleSince(first, kFlagScale);
}

void PropModels::Tree(MeshBuilder& b) {
    b.SetBaked(kBark);
    b.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, 0.55f, 0.0f}, 0.12f, 0.09f, 5, false);
    // Two tiers of foliage, the upper one smaller and a shade lighter.
    b.SetBaked(kLeaves);
    // The tier starts at 0.4, below the trunk's top at 0.55, and the next starts at 1.0, below
    // this one's tip, so no gap shows between them.
    b.Cylinder({0.0f, 0.4f, 0.0f}, {0.0f, 1.5f, 0.0f}, 0.75f, 0.0f, 7);
    b.SetBaked(kLeaves * 1.12f);
    b.Cylinder({0.0f, 1.0f, 0.0f}, {0.0f, 1.95f, 0.0f}, 0.55f, 0.0f, 7, false);
}

void PropModels::Rock(MeshBuilder& b) {
    b.SetBaked(kStone);
    b.Sphere({0.0f, 0.0f, 0.0f}, {0.45f, 0.32f, 0.38f}, 3, 6, 0.5f);
    b.SetBaked(kStone * 0.9f);
    // The smaller boulder's centre lies inside the larger one, so the two read as one cluster.
    b.Sphere({0.32f, 0.0f, 0.18f}, {0.24f, 0.18f, 0.22f}, 2, 5, 0.5f);
}

void PropModels::Arrow(MeshBuilder& b) {
    b.SetBaked(Palette::kWood);
    b.Cylinder({0.0f, 0.0f, -0.25f}, {0.0f, 0.0f, 0.22f}, 0.018f, 0.018f, 6);
    b.SetMaterial(2);
    b.Cylinder({0.0f, 0.0f, 0.22f}, {0.0f, 0.0f, 0.32f}, 0.045f, 0.0f, 4);
    b.SetBaked(Palette::kFeather);
    // Two thin vanes crossed at right angles, so the feathers don't vanish when one is seen edge
    // on.
    b.Box({0.0f, 0.0f, -0.21f}, {0.008f, 0.09f, 0.1f});
    b.Box({0.0f, 0.0f, -0.21f}, {0.09f, 0.008f, 0.1f});
}

void PropModels::Backdrop(MeshBuilder& b) {
    b.SetBaked(glm::vec3(1.0f));
    b.Grid(kMeadowPatches, MeadowAt);
}

void PropModels::Coin(MeshBuilder& b) {
    b.SetBaked(kGold * glm::vec3(0.94f, 0.9f, 0.8f));
    b.Cylinder({0.0f, -kCoinHalfThickness, 0.0f}, {0.0f, kCoinHalfThickness, 0.0f}, 0.5f, 0.5f, kCoinSides);
    for (float face : {-1.0f, 1.0f}) {
        const float y = face * kCoinHalfThickness;
        // The brighter gold would reach 1.058 in red, so it is capped at 1.
        b.SetBaked(glm::min(kGold * 1.08f, glm::vec3(1.0f)));
        std::vector<glm::vec3> rim;
        // Runs to kCoinRimSegments inclusive: the 25th point falls back on the first and closes
        // the ring.
        for (int i = 0; i <= kCoinRimSegments; ++i) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(kCoinRimSegments);
            rim.push_back({kCoinRim * std::cos(angle), y, kCoinRim * std::sin(angle)});
        }
        b.Tube(rim, kCoinRimWidth, 4);
        // The mark: a lozenge struck proud of the field, turned a quarter to sit point up.
        b.SetBaked(kGold * glm::vec3(0.86f, 0.7f, 0.45f));
        b.SetPlacement(glm::rotate(glm::mat4(1.0f), glm::quarter_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
        // Centred on the face, so half of its 0.07 thickness is buried in the coin and 0.035
        // stands out.
        b.ChamferBox({0.0f, y, 0.0f}, {0.17f, 0.035f, 0.17f}, 0.03f);
        // Without this the second face's rim, and whatever is built next, would be turned as well.
        b.ResetPlacement();
    }
}

void PropModels::Missing(MeshBuilder& b) {
    b.SetBaked(kMagenta);
    b.Box({0.0f, 0.15f, 0.0f}, glm::vec3(0.3f));
}

}  // namespace client
