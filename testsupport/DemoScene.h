#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace client {

// A level in progress built from engine parts only, shaped as the game builds its scene: the main
// camera above the player's side, a 5x5 checkerboard with a highlighted cell, the field, a castle
// and flags, placed blocks (marker) and carried ones (body), units of both sides and all three kinds
// with health bars, a particle burst and a screen canvas with text and a button.
class DemoScene {
public:
    static constexpr glm::vec4 kCellLight{0.62f, 0.80f, 0.42f, 1.0f};
    static constexpr glm::vec4 kCellDark{0.45f, 0.66f, 0.30f, 1.0f};
    static constexpr glm::vec4 kHighlight{1.00f, 0.88f, 0.30f, 1.0f};
    static constexpr glm::vec4 kBlue{0.231f, 0.490f, 0.867f, 1.0f};
    static constexpr glm::vec4 kRed{0.851f, 0.290f, 0.227f, 1.0f};
    static constexpr float kSpacing = 1.6f;
    static constexpr int kFullBoardUnits = 40;

    struct Options {
        glm::ivec2 screen{540, 960};
        // A 6x6 board with a block on every cell and 40 units: the heaviest board a level shows.
        bool fullBoard = false;
    };

    DemoScene() : DemoScene(Options{}) {}
    explicit DemoScene(const Options& options);

    engine::Scene scene;
    std::vector<engine::Animator*> animators;  // one per unit
    std::vector<int> sides;                    // each unit's side, parallel to animators

    void Tick() { scene.Tick(scene.clock().FixedStep()); }
    // Where cell `index` sits, as the game lays boards out (column by column along +z).
    glm::vec3 CellPosition(int index) const;
    int CellColumns() const { return columns; }

private:
    void BuildCamera();
    void BuildCells();
    void BuildBoard();
    void BuildFullBoard();
    void BuildField();
    engine::SceneObject& BuildBlock(int cell, int side, bool placed);
    void BuildUnit(engine::SceneObject& block, const std::string& kind, int level, int side, glm::vec3 at);
    void BuildHud();

    int columns = 5;
};

}  // namespace client
