#include "client/render/PortraitTiles.h"

#include <algorithm>

namespace client {

glm::ivec2 PortraitTiles::SlotPixels(int slot) {
    return {slot % kColumns * kTilePixels, slot / kColumns * kTilePixels};
}

PortraitTiles::Tile PortraitTiles::TileOf(int slot) {
    const glm::vec2 atlas(kAtlasPixels);
    const glm::vec2 min = glm::vec2(SlotPixels(slot)) / atlas;
    return {min, min + glm::vec2(static_cast<float>(kTilePixels)) / atlas};
}

PortraitTiles::Tile PortraitTiles::Place(const std::string& pictureId,
                                         const engine::ModelPictures::View& view, std::uint64_t frame) {
    lastFrame = std::max(lastFrame, frame);
    if (auto it = entries.find(pictureId); it != entries.end()) {
        it->second.lastFrame = frame;
        return TileOf(it->second.slot);
    }
    const int slot = FreeSlot(frame);
    entries[pictureId] = {slot, frame};
    queue.push_back({slot, view});
    ++renders;
    return TileOf(slot);
}

void PortraitTiles::Foresee(const engine::ModelPictures& pictures) {
    // Another scene's pictures start again from their first. A full atlas draws over nothing for a
    // picture not shown yet.
    if (foreseen > pictures.Count()) foreseen = 0;
    if (entries.size() >= static_cast<std::size_t>(kColumns * kRows)) return;
    for (; foreseen < pictures.Count(); ++foreseen) {
        if (entries.contains(pictures.IdAt(foreseen))) continue;
        // Placed as of the last frame painted, so that it is not the first to be drawn over.
        Place(pictures.IdAt(foreseen), pictures.ViewAt(foreseen), lastFrame);
        ++foreseen;
        return;
    }
}

int PortraitTiles::FreeSlot(std::uint64_t frame) {
    constexpr int kSlots = kColumns * kRows;
    if (entries.size() < static_cast<std::size_t>(kSlots)) return static_cast<int>(entries.size());
    auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.second.lastFrame < b.second.lastFrame;
    });
    // Even the oldest was painted this frame: more pictures show at once than the atlas holds, and
    // the last of them shares a tile rather than going unseen.
    const int slot = oldest->second.slot;
    if (oldest->second.lastFrame != frame) entries.erase(oldest);
    return slot;
}

}  // namespace client
