/*
 * Keeps a list of model views, each with a picture id derived from its mesh and material colours.
 * PictureOf adds a view on first request and returns the stored id afterwards; Find goes back from
 * an id to its view.
 */
#include "engine/ui/ModelPictures.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

// Clamping keeps each channel within two hex digits: 0.5 rounds to 128, or 80, while an unclamped
// 1.5 would give 383, or 17f.
unsigned Channel(float value) {
    return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string ModelPictures::IdOf(const View& view) {
    // Named by what it shows, so two scenes asking for the same view share one rendered picture.
    std::string id = fmt::format("{}{}", kPrefix, view.mesh);
    for (const glm::vec4& c : view.materials)
        id +=
            fmt::format("#{:02x}{:02x}{:02x}{:02x}", Channel(c.x), Channel(c.y), Channel(c.z), Channel(c.w));
    return id;
}

const std::string& ModelPictures::PictureOf(const View& view) {
    const auto it = std::find_if(views.begin(), views.end(), [&](const Entry& e) { return e.view == view; });
    if (it != views.end()) return it->id;
    views.push_back({IdOf(view), view});
    return views.back().id;
}

const ModelPictures::View* ModelPictures::Find(std::string_view pictureId) const {
    if (!IsModelPicture(pictureId)) return nullptr;
    const auto it =
        std::find_if(views.begin(), views.end(), [&](const Entry& e) { return e.id == pictureId; });
    return it == views.end() ? nullptr : &it->view;
}

}  // namespace engine
