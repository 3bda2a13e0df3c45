/*
 * Builds the props and unit figures through one MeshBuilder at a time and packs their geometry
 * into shared vertex and index lists. Each Model records where its own range starts, its bounds
 * and its draw order. Named models also enter byId, which Find consults; the coarse twins are
 * reachable only through the coarse index of their full figure. A model's index is its position in
 * models, so entries must stay in the order they were added.
 */
#include "client/models/ModelLibrary.h"

#include <utility>

#include "client/models/PropModels.h"
#include "client/models/UnitModels.h"
#include "engine/log/Log.h"

namespace client {

ModelLibrary::ModelLibrary() {
    MeshBuilder builder;
    PropModels::Missing(builder);
    // Taken before Add, while models is still empty, so the placeholder gets index 0.
    missing = static_cast<int>(models.size());
    Add("missing", builder);
    const std::pair<const char*, void (*)(MeshBuilder&)> props[] = {
        {"cell", PropModels::Cell},     {"block", PropModels::Block}, {"ground", PropModels::Ground},
        {"castle", PropModels::Castle}, {"flag", PropModels::Flag},   {"arrow", PropModels::Arrow},
        {"tree", PropModels::Tree},     {"rock", PropModels::Rock},   {kBackdrop, PropModels::Backdrop},
        {"coin", PropModels::Coin},
    };
    // The builder is shared by the whole table, so TakeInto has to leave it empty for the next
    // prop.
    for (const auto& [id, build] : props) {
        build(builder);
        Add(id, builder);
    }
    // at() throws if the table above loses this id. Figures draw at 0, other props at 1, the
    // ground at 2 and the backdrop at 3.
    Edit(byId.at("ground")).drawOrder = 2;
    backdrop = byId.at(kBackdrop);
    Edit(backdrop).drawOrder = 3;
    AddFigures();
}

void ModelLibrary::AddFigures() {
    const std::pair<const char*, FigureKind> kinds[] = {
        {"soldier", FigureKind::Soldier}, {"spearman", FigureKind::Spearman}, {"archer", FigureKind::Archer}};
    MeshBuilder builder;
    for (const auto& [name, kind] : kinds) {
        for (int level = 1; level <= UnitModels::kLevels; ++level) {
            const std::string id = std::string("unit_") + name + "_" + std::to_string(level);
            int coarse = -1;
            // The coarse twin comes first so that its index is known when the full figure is
            // stored: the level 1 soldier's twin is model 11, and the full figure at 12 gets
            // coarse = 11.
            for (bool small : {true, false}) {
                builder.SetCoarse(small);
                const auto joints = UnitModels::Build(builder, kind, level);
                // The coarse twin is left out of the ids: only the renderer picks it.
                Model& model = small ? AddUnnamed(id + " (coarse)", builder) : Add(id, builder);
                model.figure = true;
                model.drawOrder = 0;
                model.attack = UnitModels::Attack(kind);
                model.joints = joints;
                if (small) {
                    coarse = static_cast<int>(models.size()) - 1;
                } else {
                    model.coarse = coarse;
                }
            }
        }
    }
}

// The returned reference holds only until the next model is added, because models may then move
// its elements.
Model& ModelLibrary::Add(std::string id, MeshBuilder& builder) {
    Model& model = AddUnnamed(id, builder);
    byId.emplace(std::move(id), static_cast<int>(models.size()) - 1);
    return model;
}

Model& ModelLibrary::AddUnnamed(std::string id, MeshBuilder& builder) {
    std::vector<MeshVertex> modelVertices;
    std::vector<std::uint32_t> modelIndices;
    builder.TakeInto(modelVertices, modelIndices);

    Model model;
    model.id = id;
    model.firstIndex = static_cast<std::int32_t>(indices.size());
    model.indexCount = static_cast<std::int32_t>(modelIndices.size());
    // The indices are appended unchanged, so a draw has to add baseVertex to reach this model's
    // vertices.
    model.baseVertex = static_cast<std::int32_t>(vertices.size());
    if (!modelVertices.empty()) {
        // Starts from a real vertex: starting from zero would stretch the box to the origin. An
        // empty model keeps zero bounds.
        model.boundsMin = model.boundsMax = modelVertices.front().position;
        for (const MeshVertex& v : modelVertices) {
            model.boundsMin = glm::min(model.boundsMin, v.position);
            model.boundsMax = glm::max(model.boundsMax, v.position);
        }
    }
    vertices.insert(vertices.end(), modelVertices.begin(), modelVertices.end());
    indices.insert(indices.end(), modelIndices.begin(), modelIndices.end());
    models.push_back(std::move(model));
    return models.back();
}

int ModelLibrary::Find(const std::string& id) {
    const auto found = byId.find(id);
    if (found != byId.end()) return found->second;
    // insert succeeds only the first time an id is seen, which limits the warning to one per id.
    if (reported.insert(id).second)
        engine::Log::Warning("No model for mesh id \"{}\"; drawing a placeholder", id);
    return missing;
}

}  // namespace client
