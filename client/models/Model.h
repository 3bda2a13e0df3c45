#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace client {

// The parts of a figure that the animation moves; every vertex of a figure belongs to one.
enum FigureBone : int {
    kBoneRoot,
    kBoneBody,
    kBoneLegLeft,
    kBoneLegRight,
    kBoneArmLeft,
    kBoneArmRight,
    kBoneCount
};

// How a figure's attack looks: a sword's arc, a spear's thrust, a bow's draw.
enum class AttackStyle { Swing, Thrust, Draw };

// One procedural model inside the shared vertex and index lists.
struct Model {
    std::string id;
    std::int32_t firstIndex = 0;
    std::int32_t indexCount = 0;
    std::int32_t baseVertex = 0;
    bool figure = false;  // animated from its animator, with kBoneCount bones; otherwise one bone
    // Opaque models draw in this order: big ones last, so the depth test skips what they hide.
    int drawOrder = 1;
    AttackStyle attack = AttackStyle::Swing;
    // The same figure with about half the triangles, for when it shows small; -1 for none.
    int coarse = -1;
    // Model-space pivots of the figure bones (the root's is the feet).
    std::array<glm::vec3, kBoneCount> joints{};
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    int BoneCount() const { return figure ? kBoneCount : 1; }
};

}  // namespace client
