#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Pictures of models for UI images (a unit type's portrait, say): the game asks for a view of a mesh
// in its material colours and shows the picture id it gets in an Image. The client renders each view
// off-screen once and keeps it; without a client (the simulation, headless tests) nothing renders
// and the id draws as the picture catalog's plain placeholder. The same view always gets the same
// id, in any scene, so a renderer may keep its pictures across scenes.
class ModelPictures {
public:
    struct View {
        std::string mesh;  // a mesh id, as MeshRenderer names it
        std::array<glm::vec4, 3> materials{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};

        bool operator==(const View&) const = default;
    };

    static constexpr std::string_view kPrefix = "model:";

    // The picture id that shows view.
    const std::string& PictureOf(const View& view);
    // The view a picture id shows; null for an id this service did not hand out.
    const View* Find(std::string_view pictureId) const;
    std::size_t Count() const { return views.size(); }
    // The index-th view asked for, in the order they were first asked for (index < Count()).
    const std::string& IdAt(std::size_t index) const { return views[index].id; }
    const View& ViewAt(std::size_t index) const { return views[index].view; }

    static bool IsModelPicture(std::string_view pictureId) { return pictureId.starts_with(kPrefix); }

private:
    struct Entry {
        std::string id;
        View view;
    };

    static std::string IdOf(const View& view);

    std::vector<Entry> views;  // a handful: one per unit type and level shown
};

}  // namespace engine
