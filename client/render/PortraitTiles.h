#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ModelPictures.h"

namespace client {

// Where each model picture lives in the portrait atlas, a grid of square tiles: a picture keeps its
// tile once rendered, so later frames only look it up. When every tile is taken, the one painted
// longest ago is drawn over. Needs no OpenGL; ModelPortraits renders what it queues.
class PortraitTiles {
public:
    // A little under a card's portrait on a 1080-wide screen (magnified a third there, shrunk on
    // smaller ones): a 256-pixel tile would cost the atlas 8 MB instead of 4.5.
    static constexpr int kTilePixels = 192;
    // 32 tiles: a screen shows at most a dozen portraits.
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr glm::ivec2 kAtlasPixels = glm::ivec2(kColumns, kRows) * kTilePixels;

    struct Tile {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };
    struct Pending {
        int slot = 0;
        engine::ModelPictures::View view;
    };

    // The tile that shows pictureId this frame, queued for rendering when it is new.
    Tile Place(const std::string& pictureId, const engine::ModelPictures::View& view, std::uint64_t frame);
    // Queues the next of pictures' views that has no tile yet, if any: called once a frame, it renders
    // ahead, one a frame, the pictures the game has asked for but not shown, so that the screen that
    // shows them does not render them all in its first frame.
    void Foresee(const engine::ModelPictures& pictures);

    const std::vector<Pending>& Queue() const { return queue; }
    void ClearQueue() { queue.clear(); }
    std::size_t Rendered() const { return renders; }

    static glm::ivec2 SlotPixels(int slot);
    static Tile TileOf(int slot);

private:
    struct Entry {
        int slot = 0;
        std::uint64_t lastFrame = 0;
    };

    int FreeSlot(std::uint64_t frame);

    std::unordered_map<std::string, Entry> entries;
    std::vector<Pending> queue;
    std::size_t renders = 0;
    std::uint64_t lastFrame = 0;  // the latest frame a picture was placed in
    std::size_t foreseen = 0;     // the pictures' views before this one have had a tile
};

}  // namespace client
