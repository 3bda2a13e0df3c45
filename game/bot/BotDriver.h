#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/bot/BoardView.h"
#include "game/bot/ScreenTapper.h"
#include "game/bot/TutorialFollower.h"

class Bot;
class Block;

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// Plays the game through the pointer alone, as a finger would. On the player's turn it asks its bot
// for a drop, presses on one of the piece's blocks, carries the piece over a few frames to where
// every block is over its cell, corrects for where the piece really went, and releases. Between and
// after the turns it taps through the screens (ScreenTapper). Call Act before every tick, and Observe
// after it to have each drop reported in the frame the game took it.
class BotDriver {
public:
    struct Drop {
        float time = 0.0f;  // scene time of the release
        std::string piece;  // the piece's template name
        std::vector<int> cells;
    };

    explicit BotDriver(std::unique_ptr<Bot> bot, ScreenTapper::Policy screens = {});
    ~BotDriver();
    BotDriver(const BotDriver&) = delete;
    BotDriver& operator=(const BotDriver&) = delete;

    // Feeds the pointer for the coming frame.
    void Act(engine::Scene& scene);
    // Sees what the frame made of the pointer: whether the game took the piece just released.
    void Observe(engine::Scene& scene);
    // The drop the game took since the last call, if any.
    std::optional<Drop> TakeDrop();
    // Releases the game sent home; a bot that only tries valid drops has none.
    int RefusedDrops() const { return refusedDrops; }

    static constexpr int kCarryFrames = 10;

private:
    enum class Phase { Idle, Pressed, Measuring, Carrying, Settling, Released, Tapping };

    void Idle(engine::Scene& scene);
    bool TapScreenButton(engine::Scene& scene);
    void PlayTurn(engine::Scene& scene);
    bool StartDrop(engine::Scene& scene, const BoardView& view, const BoardView::Move& move);
    void Measure(engine::Scene& scene);
    void Carry(engine::Scene& scene);
    void Settle(engine::Scene& scene);
    void JudgeRelease(engine::Scene& scene);
    void Hold(engine::Scene& scene, glm::vec2 at);
    void Release(engine::Scene& scene);

    // How far the piece still has to go for every block to be over its cell (on the ground plane).
    glm::vec3 RemainingTranslation() const;
    glm::vec2 ScreenOffset(const engine::Camera& camera, glm::vec3 translation) const;
    static std::optional<glm::vec2> PressPoint(engine::Scene& scene, const engine::Camera& camera,
                                               const BoardView::Piece& piece);

    std::unique_ptr<Bot> bot;
    Phase phase = Phase::Idle;

    // The drop under way.
    engine::Ref<engine::SceneObject> piece;
    std::string pieceName;
    std::vector<engine::Ref<Block>> blocks;
    std::vector<glm::vec3> targets;  // per block, where it must stand
    std::vector<int> cells;
    glm::vec3 home{0.0f};
    glm::vec2 pointer{0.0f};
    glm::vec2 carryFrom{0.0f};
    glm::vec2 carryTo{0.0f};
    int carryFrame = 0;
    float lastScale = -1.0f;
    int corrections = 0;

    bool droppedThisTurn = false;
    int refusedThisTurn = 0;
    int refusedDrops = 0;
    std::optional<Drop> lastDrop;

    ScreenTapper screens;
    TutorialFollower tutorial;
};
