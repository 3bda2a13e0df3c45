/*
 * Checks how PortraitTiles shares a fixed grid of atlas tiles among pictures known by id. Place
 * takes a frame number and queues a picture that has no tile yet; Foresee queues requested
 * pictures before they are shown. The tests call ClearQueue between steps, so that what the queue
 * holds next comes from the later calls alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/render/PortraitTiles.h"
#include "engine/ui/ModelPictures.h"

namespace client {
namespace {

constexpr int kSlots = PortraitTiles::kColumns * PortraitTiles::kRows;

// The index goes into the mesh name, so a queued entry tells which picture it came from.
engine::ModelPictures::View ViewOf(int i) {
    return {"unit_soldier_" + std::to_string(i), {}};
}

std::string IdOf(int i) {
    return "model:" + std::to_string(i);
}

TEST(PortraitTilesTest, APictureIsQueuedOnceAndKeepsItsTile) {
    PortraitTiles tiles;
    const PortraitTiles::Tile first = tiles.Place(IdOf(0), ViewOf(0), 1);
    const PortraitTiles::Tile again = tiles.Place(IdOf(0), ViewOf(0), 2);
    EXPECT_EQ(first.uvMin, again.uvMin);
    ASSERT_EQ(tiles.Queue().size(), 1u);
    EXPECT_EQ(tiles.Queue().front().view.mesh, "unit_soldier_0");
    const PortraitTiles::Tile other = tiles.Place(IdOf(1), ViewOf(1), 2);
    EXPECT_NE(other.uvMin, first.uvMin);
    EXPECT_EQ(tiles.Rendered(), 2u);
}

TEST(PortraitTilesTest, AFullAtlasDrawsOverThePictureShownLongestAgo) {
    PortraitTiles tiles;
    // This fills the grid, and picture 5 alone carries frame 1 against 2 for the others, which
    // makes it the one to give way.
    for (int i = 0; i < kSlots; ++i) tiles.Place(IdOf(i), ViewOf(i), i == 5 ? 1 : 2);
    tiles.ClearQueue();
    const PortraitTiles::Tile newcomer = tiles.Place(IdOf(kSlots), ViewOf(kSlots), 3);
    EXPECT_EQ(newcomer.uvMin, PortraitTiles::TileOf(5).uvMin) << "picture 5 was painted last in frame 1";
    // The one drawn over is rendered afresh when it shows again.
    tiles.Place(IdOf(5), ViewOf(5), 4);
    EXPECT_EQ(tiles.Queue().size(), 2u);
    // One render for each of the kSlots pictures, one for the newcomer and one for picture 5's
    // return; clearing the queue does not lower this count.
    EXPECT_EQ(tiles.Rendered(), static_cast<std::size_t>(kSlots + 2));
}

TEST(PortraitTilesTest, TilesCoverTheAtlasWithoutOverlapping) {
    const PortraitTiles::Tile last = PortraitTiles::TileOf(kSlots - 1);
    EXPECT_FLOAT_EQ(last.uvMax.x, 1.0f);
    EXPECT_FLOAT_EQ(last.uvMax.y, 1.0f);
    EXPECT_FLOAT_EQ(PortraitTiles::TileOf(1).uvMin.x, PortraitTiles::TileOf(0).uvMax.x);
}

// The pictures the game asked for ahead are queued one a frame, those already shown skipped, and none
// takes the tile of a picture on the screen when the atlas is full.
TEST(PortraitTilesTest, PicturesAskedForAheadAreQueuedOneAFrameIntoFreeTiles) {
    engine::ModelPictures pictures;
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(pictures.PictureOf(ViewOf(i)));
    PortraitTiles tiles;
    tiles.Place(ids[1], ViewOf(1), 7);
    tiles.ClearQueue();
    std::vector<std::string> queued;
    // Two pictures remain for four frames, so two of the frames must queue nothing.
    for (int frame = 0; frame < 4; ++frame) {
        tiles.Foresee(pictures);
        ASSERT_LE(tiles.Queue().size(), 1u);
        for (const PortraitTiles::Pending& pending : tiles.Queue()) queued.push_back(pending.view.mesh);
        tiles.ClearQueue();
    }
    EXPECT_EQ(queued, (std::vector<std::string>{"unit_soldier_0", "unit_soldier_2"}));

    PortraitTiles full;
    // Filled with other meshes, unit_soldier_100 onwards, so none of the three requested pictures
    // has a tile here.
    for (int i = 0; i < kSlots; ++i) full.Place(IdOf(100 + i), ViewOf(100 + i), 1);
    full.ClearQueue();
    full.Foresee(pictures);
    EXPECT_TRUE(full.Queue().empty()) << "a picture not shown yet draws over none that was";
}

}  // namespace
}  // namespace client
