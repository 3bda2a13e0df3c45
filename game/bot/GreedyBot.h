#pragma once

#include <vector>

#include "game/bot/Bot.h"

// Prefers merging its own equal units, then attacking opponent squads it can beat, then empty cells;
// among equally good drops it picks one at random.
class GreedyBot : public Bot {
public:
    std::optional<BoardView::Move> Choose(const BoardView& view, engine::Random& random) const override;

    // How much the drop is worth: the sum over its blocks of what each landing brings.
    static int Score(const BoardView& view, const BoardView::Move& move);
    // Whether `attackers` dropped onto `defenders` leave a survivor of theirs, duel by duel.
    static bool Beats(std::vector<BoardView::Unit> attackers, std::vector<BoardView::Unit> defenders);

private:
    static int LandingScore(const BoardView& view, const std::vector<BoardView::Unit>& arriving,
                            const BoardView::Cell& cell);
};
