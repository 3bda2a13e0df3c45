#pragma once

#include <optional>

#include "game/bot/BoardView.h"

class GridManager;
class Gridcell;

namespace engine {
class Button;
}  // namespace engine

// How the bot goes through what the game teaches: on the scripted level it drops the piece the
// script deals onto the cells the hand lights, and in the upgrade lesson on the map it taps what the
// hand points at. It reads only what the player sees: the dealt piece, the lit cells, the hand.
class TutorialFollower {
public:
    struct Plan {
        BoardView view;
        BoardView::Move move;
    };

    // A script deals the player's pieces now: the bot plays them rather than the tray's slots.
    static bool Scripted();
    // The drop the script shows for the piece it dealt, once that piece can be picked up; called
    // every frame of the player's turn.
    std::optional<Plan> Drop(const GridManager& grid);
    // The button the upgrade lesson's hand points at, while the lesson runs.
    static engine::Button* LessonButton();

    // A step whose hand lights nothing leaves the player to read its message; after this long the
    // bot drops anywhere the step's placement allows.
    static constexpr int kPatienceFrames = 120;

private:
    // Per view block, the lit cell it goes on; empty when the lit cells do not match the piece.
    static std::optional<BoardView::Move> FromLitCells(const GridManager& grid, const BoardView& view);
    static std::optional<BoardView::Move> ByPlacement(const GridManager& grid, const BoardView& view);

    int framesUnlit = 0;
};
