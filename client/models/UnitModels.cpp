/*
 * Builds a low-poly soldier, spearman or archer out of simple solids and reports where its bones
 * pivot. Build adds legs, torso, head and arms, then the weapon for the kind, and finally scales
 * the new vertices and the pivots by one size taken from the level. The parts share the builder's
 * current bone, colour and placement, so each sets its own bone and colour first, and a placement
 * is reset before shapes in figure coordinates follow.
 */
#include "client/models/UnitModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "client/models/Palette.h"

namespace client {

namespace {

constexpr int kSide = 0;
constexpr int kSkin = 1;
constexpr int kMetal = 2;

using Palette::kFeather;
using Palette::kGold;
using Palette::kLeather;
using Palette::kWood;
constexpr glm::vec3 kBoot{0.26f, 0.18f, 0.12f};
constexpr glm::vec3 kEyes{0.08f, 0.08f, 0.10f};
constexpr glm::vec3 kHair{0.36f, 0.22f, 0.12f};
constexpr glm::vec3 kString{0.92f, 0.90f, 0.82f};

constexpr float kHipHeight = 0.22f;
constexpr float kLegX = 0.055f;
constexpr glm::vec3 kShoulder{0.135f, 0.385f, 0.0f};
// Right side; Mirror gives the left. The sword and the bow follow this point fully, the spear only
// in x, so moving the hand in y or z can take it off the shaft.
constexpr glm::vec3 kHand{0.15f, 0.235f, 0.03f};

glm::vec3 Mirror(glm::vec3 p) {
    return {-p.x, p.y, p.z};
}

// Trim turns gold from this level on.
glm::vec3 TrimTint(int level) {
    return level >= 9 ? kGold : glm::vec3(1.0f);
}

// Adds no shape: it sets the colour for the shapes that follow, until the next SetMaterial or
// SetBaked. Below level 9 trim draws from the metal slot.
void Trim(MeshBuilder& b, int level) {
    if (level >= 9) {
        b.SetBaked(kGold);
    } else {
        b.SetMaterial(kMetal, TrimTint(level));
    }
}

}  // namespace

// Level 1 gives 1.3 and level 10 gives 1.3 + 0.04 * 9 = 1.66; a level outside that range gets the
// size of the nearer end.
float UnitModels::SizeAt(int level) {
    return 1.3f + 0.04f * static_cast<float>(glm::clamp(level, 1, kLevels) - 1);
}

AttackStyle UnitModels::Attack(FigureKind kind) {
    switch (kind) {
        case FigureKind::Spearman:
            return AttackStyle::Thrust;
        case FigureKind::Archer:
            return AttackStyle::Draw;
        case FigureKind::Soldier:
            break;
    }
    return AttackStyle::Swing;
}

std::array<glm::vec3, kBoneCount> UnitModels::Build(MeshBuilder& b, FigureKind kind, int level) {
    level = glm::clamp(level, 1, kLevels);
    // The builder may already hold other vertices, so the figure's start is noted before Legs adds
    // anything, for ScaleSince to work from.
    const std::size_t first = b.Vertices().size();
    Legs(b);
    Torso(b, kind, level);
    Head(b, kind, level);
    Arms(b, level);
    switch (kind) {
        case FigureKind::Soldier:
            SwordAndShield(b, level);
            break;
        case FigureKind::Spearman:
            Spear(b, level);
            break;
        case FigureKind::Archer:
            BowAndQuiver(b, level);
            break;
    }
    b.ResetPlacement();
    const float size = SizeAt(level);
    b.ScaleSince(first, size);

    // The parts are modelled unscaled, so the pivots need the same factor as the vertices, or
    // limbs would turn about points off their joints. At level 1 the hip pivot is 0.22 * 1.3 =
    // 0.286 high.
    std::array<glm::vec3, kBoneCount> joints{};
    joints[kBoneRoot] = glm::vec3(0.0f);
    joints[kBoneBody] = glm::vec3(0.0f, kHipHeight, 0.0f) * size;
    joints[kBoneLegLeft] = glm::vec3(-kLegX, kHipHeight, 0.0f) * size;
    joints[kBoneLegRight] = glm::vec3(kLegX, kHipHeight, 0.0f) * size;
    joints[kBoneArmLeft] = Mirror(kShoulder) * size;
    joints[kBoneArmRight] = kShoulder * size;
    return joints;
}

// The boot box is 0.07 high and centred at 0.035, so its sole lies on y 0. The leg ends at 0.05,
// inside the boot, which leaves no gap.
void UnitModels::Legs(MeshBuilder& b) {
    for (int bone : {kBoneLegLeft, kBoneLegRight}) {
        const float x = bone == kBoneLegLeft ? -kLegX : kLegX;
        b.SetBone(bone);
        b.SetMaterial(kSide, glm::vec3(0.55f));
        b.Cylinder({x, kHipHeight + 0.01f, 0.0f}, {x, 0.05f, 0.0f}, 0.045f, 0.04f, 6, false);
        b.SetBaked(kBoot);
        b.Box({x, 0.035f, 0.015f}, {0.09f, 0.07f, 0.12f});
    }
}

// Each piece of kit has its own threshold, so a higher level keeps what the lower ones had: level
// 5 has the shoulder pieces, the gold on the belt and the chest piece, but not yet the cape.
void UnitModels::Torso(MeshBuilder& b, FigureKind kind, int level) {
    b.SetBone(kBoneBody);
    b.SetMaterial(kSide);
    b.ChamferBox({0.0f, 0.31f, 0.0f}, {0.105f, 0.1f, 0.075f}, 0.035f);
    b.SetBaked(kLeather);
    b.Box({0.0f, 0.225f, 0.0f}, {0.22f, 0.035f, 0.16f});
    if (level >= 2) {
        for (float side : {-1.0f, 1.0f}) {
            Trim(b, level);
            b.Sphere({side * 0.14f, 0.395f, 0.0f}, {0.062f, 0.045f, 0.062f}, 2, 6, 0.5f);
        }
    }
    if (level >= 4) {
        b.SetBaked(kGold);
        b.Box({0.0f, 0.225f, 0.081f}, {0.05f, 0.04f, 0.012f});
    }
    if (level >= 5) {
        Trim(b, level);
        b.ChamferBox({0.0f, 0.325f, 0.035f}, {0.09f, 0.075f, 0.05f}, 0.025f);
    }
    if (level >= 7) {
        // A cape hangs from the shoulders, tilted back so it clears the legs.
        b.SetMaterial(kSide, glm::vec3(0.72f));
        b.SetPlacement(
            glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, 0.42f, -0.082f}), -0.15f, {1, 0, 0}));
        b.Box({0.0f, -0.16f, 0.0f}, {0.22f, 0.32f, 0.024f});
        b.ResetPlacement();
    }
    // Built here and not in BowAndQuiver so that it belongs to the body bone and stays on the back
    // while the bow arm moves.
    if (kind == FigureKind::Archer) {
        b.SetBaked(kLeather);
        b.Cylinder({0.07f, 0.2f, -0.1f}, {-0.05f, 0.45f, -0.11f}, 0.042f, 0.042f, 6);
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 base{-0.035f + 0.03f * static_cast<float>(i), 0.44f, -0.11f};
            b.SetBaked(kFeather);
            b.Box(base + glm::vec3(-0.03f, 0.07f, 0.0f), {0.014f, 0.06f, 0.035f});
        }
    }
}

// The head has no bone of its own and moves with the body. Archers are handled first and wear the
// hood at any level; the other kinds have hair below level 3 and their own headgear from then on.
void UnitModels::Head(MeshBuilder& b, FigureKind kind, int level) {
    b.SetBone(kBoneBody);
    b.SetMaterial(kSkin);
    b.Sphere({0.0f, 0.5f, 0.0f}, glm::vec3(0.115f), 4, 8);
    b.SetBaked(kEyes);
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.04f, 0.51f, 0.104f}, {0.026f, 0.038f, 0.024f});

    if (kind == FigureKind::Archer) {
        // The hood sits back so that the face shows through its opening.
        b.SetMaterial(kSide, glm::vec3(0.85f));
        b.Sphere({0.0f, 0.515f, -0.028f}, {0.128f, 0.126f, 0.126f}, 3, 8, 0.7f);
        if (level >= 3) {
            Trim(b, level);
            b.Cylinder({0.0f, 0.4f, 0.0f}, {0.0f, 0.43f, 0.0f}, 0.09f, 0.09f, 8, false);
        }
        if (level >= 6) {
            b.SetMaterial(kSide, glm::vec3(1.25f));
            b.SetPlacement(
                glm::rotate(glm::translate(glm::mat4(1.0f), {0.1f, 0.6f, -0.05f}), -0.35f, {0, 0, 1}));
            b.Box({0.0f, 0.0f, 0.0f}, {0.018f, 0.15f, 0.05f});
            b.ResetPlacement();
        }
    } else if (level < 3) {
        b.SetBaked(kHair);
        b.Sphere({0.0f, 0.525f, -0.012f}, {0.119f, 0.099f, 0.118f}, 2, 8, 0.55f);
    } else if (kind == FigureKind::Soldier) {
        Trim(b, level);
        b.Sphere({0.0f, 0.53f, 0.0f}, {0.125f, 0.116f, 0.125f}, 2, 8, 0.5f);
        b.Box({0.0f, 0.5f, 0.116f}, {0.024f, 0.065f, 0.018f});
        if (level >= 6) {
            b.SetMaterial(kSide, glm::vec3(1.2f));
            b.Box({0.0f, 0.655f, -0.01f}, {0.028f, 0.07f, 0.18f});
        }
    } else {
        Trim(b, level);
        b.Cylinder({0.0f, 0.55f, 0.0f}, {0.0f, 0.566f, 0.0f}, 0.165f, 0.165f, 8);
        b.Cylinder({0.0f, 0.566f, 0.0f}, {0.0f, 0.665f, 0.0f}, 0.1f, 0.03f, 8);
        if (level >= 6) {
            b.SetMaterial(kSide, glm::vec3(1.2f));
            b.Sphere({0.0f, 0.69f, 0.0f}, glm::vec3(0.04f), 2, 4);
        }
    }
    if (level >= 10) {
        b.SetBaked(kGold);
        b.Cylinder({0.0f, 0.548f, 0.0f}, {0.0f, 0.578f, 0.0f}, 0.126f, 0.128f, 8, false);
    }
}

void UnitModels::Arms(MeshBuilder& b, int level) {
    for (int bone : {kBoneArmLeft, kBoneArmRight}) {
        const bool left = bone == kBoneArmLeft;
        const glm::vec3 shoulder = left ? Mirror(kShoulder) : kShoulder;
        const glm::vec3 hand = left ? Mirror(kHand) : kHand;
        b.SetBone(bone);
        b.SetMaterial(kSide, glm::vec3(0.9f));
        b.Cylinder(shoulder, hand + glm::vec3(0.0f, 0.02f, 0.0f), 0.037f, 0.033f, 6, false);
        if (level >= 4) {
            Trim(b, level);
            b.Cylinder(hand + glm::vec3(0.0f, 0.02f, -0.003f), hand + glm::vec3(0.0f, 0.065f, -0.008f),
                       0.041f, 0.041f, 6, false);
        }
        b.SetMaterial(kSkin);
        b.Sphere(hand, glm::vec3(0.042f), 2, 4);
    }
}

// Under the sword's placement the origin is the hand and y runs along the sword: the blade starts
// at 0.06 and its point ends at 0.41, or at 0.49 from level 8.
void UnitModels::SwordAndShield(MeshBuilder& b, int level) {
    const float blade = level >= 8 ? 0.38f : 0.3f;
    b.SetBone(kBoneArmRight);
    // Held up and forward, so the blade shows above the shoulder from behind and in front.
    b.SetPlacement(glm::rotate(glm::translate(glm::mat4(1.0f), kHand), 0.6f, {1, 0, 0}));
    b.SetBaked(kLeather);
    b.Cylinder({0.0f, -0.05f, 0.0f}, {0.0f, 0.04f, 0.0f}, 0.017f, 0.017f, 4, false);
    Trim(b, level);
    if (level >= 8) b.SetBaked(kGold);
    b.Box({0.0f, 0.05f, 0.0f}, {0.13f, 0.028f, 0.04f});
    b.SetMaterial(kMetal, glm::vec3(1.15f));
    b.Box({0.0f, 0.06f + blade * 0.5f, 0.0f}, {0.066f, blade, 0.02f});
    b.Cylinder({0.0f, 0.06f + blade, 0.0f}, {0.0f, 0.11f + blade, 0.0f}, 0.033f, 0.0f, 4);

    b.SetBone(kBoneArmLeft);
    const float radius = level >= 7 ? 0.17f : 0.15f;
    const glm::vec3 centre{-0.2f, 0.29f, 0.07f};
    const glm::vec3 out = glm::normalize(glm::vec3(-0.3f, 0.0f, 1.0f));
    b.ResetPlacement();
    // A rim of trim around the side's colour.
    Trim(b, level);
    b.Cylinder(centre - out * 0.014f, centre + out * 0.006f, radius + 0.012f, radius + 0.012f, 10);
    b.SetMaterial(kSide);
    // The disc lies 0.002 in front of the rim's face so that the two don't compete for the same
    // depth, and its radius is 0.024 smaller (0.138 against 0.162 at level 1), which leaves a ring
    // of trim showing.
    b.Disc(centre + out * 0.008f, out, radius - 0.012f, 10, true);
    Trim(b, level);
    if (level >= 8) b.SetBaked(kGold);
    b.Sphere(centre + out * 0.025f, glm::vec3(0.036f), 2, 4);
}

// The collar, head, wings and pennant are measured from top, so a longer shaft carries them along
// without other changes.
void UnitModels::Spear(MeshBuilder& b, int level) {
    b.SetBone(kBoneArmRight);
    const float length = level >= 8 ? 1.12f : 1.0f;
    const glm::vec3 foot{kHand.x, 0.03f, 0.05f};
    const glm::vec3 along = glm::normalize(glm::vec3(0.0f, 1.0f, 0.05f));
    const glm::vec3 top = foot + along * length;
    b.SetBaked(kWood);
    b.Cylinder(foot, top, 0.027f, 0.024f, 5);
    Trim(b, level);
    b.Cylinder(top - along * 0.04f, top, 0.034f, 0.034f, 5, false);
    b.SetMaterial(kMetal, glm::vec3(1.15f));
    b.Cylinder(top, top + along * 0.18f, 0.062f, 0.0f, 4);
    if (level >= 8) {
        // A winged spear with a pennant in the side colour.
        b.SetBaked(kGold);
        b.Box(top - along * 0.01f, {0.11f, 0.02f, 0.02f});
        b.SetMaterial(kSide, glm::vec3(1.1f));
        b.Box(top - along * 0.12f + glm::vec3(0.0f, 0.0f, -0.08f), {0.01f, 0.09f, 0.15f});
    }
}

void UnitModels::BowAndQuiver(MeshBuilder& b, int level) {
    b.SetBone(kBoneArmLeft);
    const glm::vec3 hand = Mirror(kHand);
    const float halfHeight = level >= 8 ? 0.3f : 0.26f;
    const float bulge = level >= 8 ? 0.11f : 0.09f;
    // The bow bows out sideways, so its arc shows from in front and from behind.
    std::vector<glm::vec3> arc;
    // Seven points with t from -1 to 1. The factor 1 - t * t is full in the middle and zero at the
    // tips, so below level 8 x runs from -0.17 at the tips to -0.26 in the middle. The fourth
    // power keeps the curl near the ends: 0.06 at a tip, but about 0.012 at t = 2/3.
    for (int i = -3; i <= 3; ++i) {
        const float t = static_cast<float>(i) / 3.0f;
        // A recurve bow's tips curl out again.
        const float curl = level >= 8 ? 0.06f * t * t * t * t : 0.0f;
        arc.push_back({hand.x - 0.02f - bulge * (1.0f - t * t) + curl, hand.y + 0.02f + halfHeight * t,
                       hand.z + 0.02f});
    }
    b.SetBaked(kWood * 0.8f);
    b.Tube(arc, 0.021f, 5);
    b.SetBaked(kString);
    b.Cylinder(arc.front(), arc.back(), 0.006f, 0.006f, 3, false);
    Trim(b, level);
    // Index 3 is the middle of the seven points (i = 0), so it has to change along with the loop's
    // range.
    b.Cylinder(arc[3] - glm::vec3(0.0f, 0.04f, 0.0f), arc[3] + glm::vec3(0.0f, 0.04f, 0.0f), 0.028f, 0.028f,
               5, false);
}

}  // namespace client
