#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "client/models/MeshBuilder.h"
#include "client/models/Model.h"

namespace client {

// Every procedural model the game names, built once into one vertex and one index list. The ids are
// the game's mesh ids: "cell", "block", "ground", "castle", "flag", "arrow", "tree", "rock", "coin" and
// "unit_<soldier|spearman|archer>_<level 1-10>".
class ModelLibrary {
public:
    ModelLibrary();

    // The model for a mesh id; an unknown id gets the small magenta cube and one log line.
    int Find(const std::string& id);
    const Model& Get(int index) const { return models[static_cast<std::size_t>(index)]; }
    std::size_t Count() const { return models.size(); }
    int MissingIndex() const { return missing; }
    // The meadow under the field, which the renderer adds itself.
    int BackdropIndex() const { return backdrop; }
    static constexpr const char* kBackdrop = "backdrop";

    const std::vector<MeshVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }

private:
    Model& Add(std::string id, MeshBuilder& builder);
    Model& AddUnnamed(std::string id, MeshBuilder& builder);
    Model& Edit(int index) { return models[static_cast<std::size_t>(index)]; }
    void AddFigures();

    std::vector<Model> models;
    std::unordered_map<std::string, int> byId;
    std::unordered_set<std::string> reported;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    int missing = 0;
    int backdrop = 0;
};

}  // namespace client
