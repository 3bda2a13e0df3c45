#pragma once

#include <array>

#include <glm/glm.hpp>

#include "client/models/MeshBuilder.h"
#include "client/models/Model.h"

namespace client {

enum class FigureKind { Soldier, Spearman, Archer };

// Low-poly unit figures, feet on the origin and facing +z, about 0.7 tall at level 1. The weapon
// tells the kind apart from any side (sword and shield, a spear twice the figure's height, a bow);
// each upgrade level adds a piece of kit and a little size. Slot 0 is the side colour, 1 skin,
// 2 metal and trim.
class UnitModels {
public:
    static constexpr int kLevels = 10;

    // Appends the figure to builder; returns the bone pivots.
    static std::array<glm::vec3, kBoneCount> Build(MeshBuilder& builder, FigureKind kind, int level);
    static AttackStyle Attack(FigureKind kind);
    static float SizeAt(int level);

private:
    static void Legs(MeshBuilder& b);
    static void Torso(MeshBuilder& b, FigureKind kind, int level);
    static void Head(MeshBuilder& b, FigureKind kind, int level);
    static void Arms(MeshBuilder& b, int level);
    static void SwordAndShield(MeshBuilder& b, int level);
    static void Spear(MeshBuilder& b, int level);
    static void BowAndQuiver(MeshBuilder& b, int level);
};

}  // namespace client
