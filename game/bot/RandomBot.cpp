/*
 * Takes one of the view's valid moves by random index, or returns nullopt when the view offers
 * none.
 */
#include "game/bot/RandomBot.h"

#include "engine/random/Random.h"

std::optional<BoardView::Move> RandomBot::Choose(const BoardView& view, engine::Random& random) const {
    std::vector<BoardView::Move> moves = view.ValidMoves();
    if (moves.empty()) return std::nullopt;
    return moves[static_cast<std::size_t>(random.Range(0, static_cast<int>(moves.size())))];
}
