#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "engine/scene/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/content/GameContent.h"
#include "game/level/GridManager.h"
#include "game/level/LevelObject.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

struct TrayCase {
    const char* name;
    int storedLevel;  // its board and camera size
    const char* shape;
};

// The three boards and camera sizes of the campaign, each with a three-block piece lying either way.
const TrayCase kTrayCases[] = {
    {"small_board_across", 10, "line3_h"}, {"small_board_along", 10, "line3_v"},
    {"square_board_across", 9, "line3_h"}, {"square_board_along", 9, "line3_v"},
    {"long_board_across", 13, "line3_h"},  {"long_board_along", 13, "line3_v"},
};

// A level under way on the player's turn, with every slot of the tray offering one shape.
class ClientTrayRender : public GameRenderTest, public ::testing::WithParamInterface<TrayCase> {
protected:
    void Deal(const std::string& shape) {
        GridManager& grid = *GridManager::Instance();
        for (int frame = 0;
             frame < 4000 && !(grid.currentChance == GameChance::Player && BlockSystem::singleMove); ++frame)
            testsupport::TickFrames(game.Scene(), 1);
        ASSERT_EQ(grid.currentChance, GameChance::Player) << "the player's turn never came";
        BlockSpawner& tray = *grid.spawner;
        tray.spawnableBlockSystem = {&game.Content().TemplateNamed(GameContent::kPiecePrefix + shape)};
        tray.Redeal();
        testsupport::TickFrames(game.Scene(), 60);
        ASSERT_TRUE(tray.Settled());
    }

    // A press on the piece let go where it lies: refused, it goes home at the size of a sent-home piece.
    void PressAndLetGo(const BlockSystem& piece) {
        const engine::Camera& camera = *engine::Camera::Main(game.Scene());
        const glm::vec2 at(camera.WorldToScreenPoint(piece.blocks.front()->transform().Position()));
        testsupport::TapAt(game.Scene(), at);
        testsupport::TickFrames(game.Scene(), 60);
    }

    // The pad under a slot as the image shows it: top-left and bottom-right pixels.
    std::pair<glm::ivec2, glm::ivec2> PadRect(const engine::SceneObject& slot) {
        const engine::SceneObject& pad = slot.transform().Child(0).Object();
        const glm::vec2 half = pad.GetComponent<engine::SpriteRenderer>()->size * 0.5f;
        const engine::Camera& camera = *engine::Camera::Main(game.Scene());
        glm::ivec2 low(kScreen), high(0);
        for (float x : {-half.x, half.x}) {
            for (float y : {-half.y, half.y}) {
                const glm::vec3 world = pad.transform().TransformPoint({x, y, 0.0f});
                const glm::ivec2 p = PixelAt(glm::vec2(camera.WorldToScreenPoint(world)));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
        return {low, high};
    }

    // The image row of the field's near edge, where its earth face starts.
    int NearEdgeRow() {
        const LevelObject& level = *GridManager::Instance()->LevelObject;
        float nearEdge = 0.0f;
        for (glm::vec2 corner : level.ground) nearEdge = std::min(nearEdge, corner.y);
        const glm::vec3 world = level.transform().TransformPoint({0.0f, 0.0f, nearEdge});
        return PixelAt(glm::vec2(engine::Camera::Main(game.Scene())->WorldToScreenPoint(world))).y;
    }

    static bool IsEarth(glm::vec3 c) {
        return c.x > c.y + 0.05f && c.y > c.z + 0.05f && Pixels::Luma(c) < 0.5f;
    }

    // Every block of every piece inside its slot's pad, and the whole tray below the earth face.
    void ExpectInsideTheSlots(const Pixels& pixels) {
        const BlockSpawner& tray = *GridManager::Instance()->spawner;
        std::vector<std::pair<glm::ivec2, glm::ivec2>> pads;
        for (const auto& slot : tray.spawnTransforms) pads.push_back(PadRect(*slot));
        // Between the first two pads no piece lies: there the earth face shows in full.
        const int gap = (pads[0].second.x + pads[1].first.x) / 2;
        int earthBottom = NearEdgeRow();
        while (earthBottom + 1 < kScreen.y && !IsEarth(pixels.At({gap, earthBottom}))) ++earthBottom;
        while (earthBottom + 1 < kScreen.y && IsEarth(pixels.At({gap, earthBottom + 1}))) ++earthBottom;
        ASSERT_LT(earthBottom, pads[0].first.y) << "the pads lie below the field's earth face";

        int outside = 0;
        int highest = kScreen.y;
        std::vector<int> inside(pads.size(), 0);
        for (int y = NearEdgeRow(); y < kScreen.y; ++y) {
            for (int x = 0; x < kScreen.x; ++x) {
                if (!Pixels::IsPlayerBlue(pixels.At({x, y}))) continue;
                highest = std::min(highest, y);
                const auto pad = std::find_if(pads.begin(), pads.end(), [&](const auto& r) {
                    return x >= r.first.x && x <= r.second.x && y >= r.first.y && y <= r.second.y;
                });
                if (pad == pads.end()) {
                    ++outside;
                } else {
                    ++inside[static_cast<std::size_t>(pad - pads.begin())];
                }
            }
        }
        EXPECT_EQ(outside, 0) << "blue pixels of the tray's pieces outside their pads";
        for (std::size_t i = 0; i < inside.size(); ++i)
            EXPECT_GT(inside[i], 400) << "the piece in slot " << i;
        EXPECT_GT(highest, earthBottom + 4) << "the pieces stand clear of the field's edge";
    }
};

TEST_P(ClientTrayRender, AThreeBlockPieceLiesInsideItsSlotClearOfTheBoard) {
    if (!Ready()) return;
    const TrayCase& c = GetParam();
    StartLevel(c.storedLevel, 0);
    Deal(c.shape);
    if (HasFatalFailure()) return;
    ExpectInsideTheSlots(Render(std::string("tray-") + c.name));

    // Sent home from a refused drop a piece comes back a little larger; it still fits its slot.
    for (const auto& piece : GridManager::Instance()->spawner->spawnHolders) PressAndLetGo(*piece);
    ExpectInsideTheSlots(Render(std::string("tray-") + c.name + "-sent-home"));
}

INSTANTIATE_TEST_SUITE_P(Boards, ClientTrayRender, ::testing::ValuesIn(kTrayCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace client
