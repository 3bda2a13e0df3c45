/*
 * Checks the geometry and lookup of the models the game draws. Primitives are judged by the volume
 * they enclose, and finished models by their winding, bone numbers, bounds and index counts.
 * Models share one vertex and one index buffer, so the geometry tests walk each model's own range,
 * while the figure tests find models by ids made of kind and level and compare them with one
 * another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/models/MeshBuilder.h"
#include "client/models/ModelLibrary.h"
#include "client/models/UnitModels.h"
#include "engine/log/LogCapture.h"

namespace client {
namespace {

// Volume enclosed by triangles (divergence theorem): positive only when the surface is closed and
// every face winds outwards, which is what back-face culling relies on.
float SignedVolume(const std::vector<MeshVertex>& v, const std::vector<std::uint32_t>& indices) {
    float volume = 0.0f;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 a = v[indices[i]].position;
        const glm::vec3 b = v[indices[i + 1]].position;
        const glm::vec3 c = v[indices[i + 2]].position;
        // Each triangle spans a tetrahedron with the origin, signed by its winding. On a closed
        // surface the parts outside the solid cancel, so the result does not depend on where the
        // solid sits.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

struct SolidCase {
    std::string name;
    void (*build)(MeshBuilder&);
    float volume;
};

TEST(MeshPrimitives, SolidsAreClosedAndFaceOutwards) {
    // With these numbers the cube of volume 1 loses 12 * 0.005 * 0.8 = 0.048 along its edges and 8
    // * 0.005 / 6, about 0.0067, at its corners, which leaves about 0.9453.
    const float h = 0.5f, bevel = 0.1f;
    // A cube of side 2h less 12 edge prisms and, in each corner's bevel-sized cube, all but a tetrahedron.
    const float chamfered =
        8 * h * h * h - 12 * (bevel * bevel / 2) * (2 * h - 2 * bevel) - 8 * (5 * bevel * bevel * bevel / 6);
    const std::vector<SolidCase> cases = {
        {"box",
         [](MeshBuilder& b) {
             // Box takes full edge lengths, 1 * 2 * 3 = 6. Its centre is off the origin on purpose
             // of the sum above: position must not matter.
             b.Box({0.3f, -0.2f, 0.1f}, {1.0f, 2.0f, 3.0f});
         },
         6.0f},
        {"chamfered box",
         [](MeshBuilder& b) {
             // ChamferBox takes half extents, so 0.5 gives the side of 1 used for the expected
             // volume.
             b.ChamferBox({0.0f, 1.0f, 0.0f}, glm::vec3(0.5f), 0.1f);
         },
         chamfered},
        // A prism on a regular octagon of radius 0.5.
        {"capped cylinder",
         [](MeshBuilder& b) {
             // The octagon's area is 2 * sqrt(2) * 0.25, about 0.707, and the height of 2 makes
             // the volume about 1.414.
             b.Cylinder({0, 0, 0}, {0, 2, 0}, 0.5f, 0.5f, 8);
         },
         2.0f * 2.0f * 0.25f * std::sqrt(2.0f)},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder builder;
        c.build(builder);
        EXPECT_NEAR(SignedVolume(builder.Vertices(), builder.Indices()), c.volume, 1e-3f);
    }
}

// Every triangle's winding agrees with its vertex normals, in every model: a model that breaks this
// loses faces to culling, or shows its inside.
TEST(ModelGeometry, EveryTriangleWindsTheWayItsNormalsPoint) {
    const ModelLibrary library;
    const auto& v = library.Vertices();
    const auto& indices = library.Indices();
    for (std::size_t m = 0; m < library.Count(); ++m) {
        const Model& model = library.Get(static_cast<int>(m));
        SCOPED_TRACE(model.id);
        int wrong = 0;
        for (std::int32_t i = model.firstIndex; i < model.firstIndex + model.indexCount; i += 3) {
            // Indices count from the model's own first vertex, so baseVertex has to be added to
            // reach the shared buffer.
            const MeshVertex& a =
                v[static_cast<std::size_t>(model.baseVertex) + indices[static_cast<std::size_t>(i)]];
            const MeshVertex& b =
                v[static_cast<std::size_t>(model.baseVertex) + indices[static_cast<std::size_t>(i + 1)]];
            const MeshVertex& c =
                v[static_cast<std::size_t>(model.baseVertex) + indices[static_cast<std::size_t>(i + 2)]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // The cross product points out of the side from which the corners run
            // counter-clockwise. The small negative limit lets triangles of almost no area pass,
            // since rounding alone decides their sign.
            if (glm::dot(face, a.normal + b.normal + c.normal) < -1e-9f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(model.indexCount, 0);
    }
}

TEST(ModelGeometry, PartsOnlyUseTheBonesTheirModelHas) {
    const ModelLibrary library;
    const auto& v = library.Vertices();
    for (std::size_t m = 0; m < library.Count(); ++m) {
        const Model& model = library.Get(static_cast<int>(m));
        // Models' vertices lie back to back in index order, so a model ends where the next begins,
        // and the last one ends with the buffer.
        const std::size_t end =
            m + 1 < library.Count()
                ? static_cast<std::size_t>(library.Get(static_cast<int>(m + 1)).baseVertex)
                : v.size();
        // The bone number is stored as a float in the vertex. With n bones the valid numbers are 0
        // to n - 1.
        for (std::size_t i = static_cast<std::size_t>(model.baseVertex); i < end; ++i)
            ASSERT_LT(v[i].bone, static_cast<float>(model.BoneCount())) << model.id;
    }
}

TEST(ModelLookup, EveryMeshIdTheGameUsesHasItsOwnModel) {
    ModelLibrary library;
    std::vector<std::string> ids = {"cell", "block", "ground", "castle", "flag", "arrow", "tree", "rock"};
    for (const char* kind : {"soldier", "spearman", "archer"}) {
        for (int level = 1; level <= UnitModels::kLevels; ++level)
            ids.push_back(std::string("unit_") + kind + "_" + std::to_string(level));
    }
    // Capturing starts before the lookups, so a warning from any of them would fail the check at
    // the end.
    engine::LogCapture log;
    for (const std::string& id : ids) {
        const int index = library.Find(id);
        EXPECT_NE(index, library.MissingIndex()) << id;
        EXPECT_EQ(library.Get(index).id, id);
        // rfind with position 0 can match only at the start, which makes it a prefix test: ids
        // starting with unit_ must be figures and the rest must not.
        EXPECT_EQ(library.Get(index).figure, id.rfind("unit_", 0) == 0) << id;
    }
    EXPECT_TRUE(log.Warnings().empty());
}

TEST(ModelLookup, AnUnknownIdDrawsThePlaceholderAndSaysSoOnce) {
    ModelLibrary library;
    engine::LogCapture log;
    EXPECT_EQ(library.Find("unit_dragon_1"), library.MissingIndex());
    EXPECT_EQ(library.Find("unit_dragon_1"), library.MissingIndex());
    EXPECT_EQ(library.Find("unit_soldier_11"), library.MissingIndex());
    // Three lookups but two different unknown ids, so a repeated id must add no second warning.
    ASSERT_EQ(log.Warnings().size(), 2u);
    EXPECT_TRUE(log.Contains("unit_dragon_1"));
}

float Height(const Model& model) {
    return model.boundsMax.y - model.boundsMin.y;
}

TEST(UnitFigures, KindsAreToldApartBySilhouette) {
    ModelLibrary library;
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE(level);
        const Model& soldier = library.Get(library.Find("unit_soldier_" + std::to_string(level)));
        const Model& spearman = library.Get(library.Find("unit_spearman_" + std::to_string(level)));
        const Model& archer = library.Get(library.Find("unit_archer_" + std::to_string(level)));
        // The spear towers over every other figure.
        EXPECT_GT(Height(spearman), 1.5f * Height(soldier));
        EXPECT_GT(Height(spearman), 1.5f * Height(archer));
        // The shield sticks out further to the side than the bow.
        EXPECT_LT(soldier.boundsMin.x, archer.boundsMin.x - 0.03f);
        EXPECT_NE(soldier.indexCount, archer.indexCount);
    }
}

// Starts at level 2 because each level is compared with the one below. Height must strictly grow,
// while the index count may stay equal.
TEST(UnitFigures, EveryUpgradeLevelLooksDifferentAndNoSmaller) {
    ModelLibrary library;
    for (const char* kind : {"soldier", "spearman", "archer"}) {
        for (int level = 2; level <= UnitModels::kLevels; ++level) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(level));
            const Model& before =
                library.Get(library.Find(std::string("unit_") + kind + "_" + std::to_string(level - 1)));
            const Model& now =
                library.Get(library.Find(std::string("unit_") + kind + "_" + std::to_string(level)));
            EXPECT_GT(Height(now), Height(before));
            EXPECT_GE(now.indexCount, before.indexCount);
        }
    }
}

// A full board draws forty figures at phone size, nearly all of them through their small twins.
TEST(UnitFigures, SmallTwinsHaveAtMostAboutHalfTheTriangles) {
    ModelLibrary library;
    for (const char* kind : {"soldier", "spearman", "archer"}) {
        for (int level : {1, 5, 10}) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(level));
            const Model& full =
                library.Get(library.Find(std::string("unit_") + kind + "_" + std::to_string(level)));
            // The twin is named by its model index. A negative value must stop the test here,
            // before it is used for a lookup.
            ASSERT_GE(full.coarse, 0);
            const Model& small = library.Get(full.coarse);
            // Integer arithmetic: a model of 1000 indices allows its twin 600. The joints must
            // match exactly, so that a pose bends both models at the same points.
            EXPECT_LE(small.indexCount, full.indexCount * 6 / 10);
            EXPECT_EQ(small.joints, full.joints);
        }
    }
}

TEST(UnitFigures, StandOnTheirFeetAtAboutTheGamesHeight) {
    ModelLibrary library;
    const Model& soldier = library.Get(library.Find("unit_soldier_1"));
    // The origin lies at the soles, so a figure placed at ground height neither floats nor sinks.
    EXPECT_NEAR(soldier.boundsMin.y, 0.0f, 1e-3f);
    EXPECT_NEAR(soldier.joints[kBoneArmLeft].y, soldier.joints[kBoneArmRight].y, 1e-6f);
    EXPECT_LT(soldier.joints[kBoneArmLeft].x, 0.0f);  // +x is the figure's right
    EXPECT_GT(Height(soldier), 0.55f);
    EXPECT_LT(Height(soldier), 0.85f);
}

}  // namespace
}  // namespace client
