#include "game/bot/GreedyBot.h"

#include <algorithm>
#include <limits>

#include "engine/random/Random.h"
#include "game/core/Saturating.h"

namespace {

// The order of preference, with enough room between the ranks that no number of lesser landings
// outweighs a better one on a piece of a few blocks.
constexpr int kMergeScore = 100;
constexpr int kWinningAttackScore = 10;
constexpr int kEmptyScore = 1;
constexpr int kJoinScore = 0;
constexpr int kLosingAttackScore = -10;

constexpr int kPlayerSide = 0;

using Unit = BoardView::Unit;

// One duel to the end; the defender takes the first blow and still strikes back in the exchange
// that kills it, as the game resolves it.
void Duel(Unit& defender, Unit& attacker) {
    if (defender.damage <= 0 && attacker.damage <= 0) return;
    while (defender.health > 0 && attacker.health > 0) {
        defender.health = std::max(0, Saturating::Sub(defender.health, attacker.damage));
        attacker.health = std::max(0, Saturating::Sub(attacker.health, defender.damage));
    }
}

void RemoveFallen(std::vector<Unit>& units) {
    std::erase_if(units, [](const Unit& u) { return u.health <= 0; });
}

}  // namespace

bool GreedyBot::Beats(std::vector<Unit> attackers, std::vector<Unit> defenders) {
    // Bouts of side-by-side duels until one side is gone; which unit meets which matters little
    // for a yes-or-no estimate.
    while (!attackers.empty() && !defenders.empty()) {
        const std::size_t before = attackers.size() + defenders.size();
        const std::size_t duels = std::min(attackers.size(), defenders.size());
        for (std::size_t i = 0; i < duels; ++i) Duel(defenders[i], attackers[i]);
        RemoveFallen(attackers);
        RemoveFallen(defenders);
        if (attackers.size() + defenders.size() == before) return false;  // nobody can hurt anybody
    }
    return !attackers.empty();
}

int GreedyBot::LandingScore(const BoardView& view, const std::vector<Unit>& arriving,
                            const BoardView::Cell& cell) {
    if (cell.units.empty()) return kEmptyScore;
    std::vector<Unit> ours = arriving;
    std::vector<Unit> theirs;
    bool merges = false;
    for (const Unit& unit : cell.units) {
        if (unit.side != kPlayerSide) {
            theirs.push_back(unit);
            continue;
        }
        ours.push_back(unit);
        for (const Unit& newcomer : arriving) {
            merges = merges || (newcomer.type == unit.type && view.NextType(unit.type) >= 0);
        }
    }
    int score = merges ? kMergeScore : kJoinScore;
    if (!theirs.empty())
        score += Beats(std::move(ours), std::move(theirs)) ? kWinningAttackScore : kLosingAttackScore;
    return score;
}

int GreedyBot::Score(const BoardView& view, const BoardView::Move& move) {
    const BoardView::Piece& piece = view.pieces[static_cast<std::size_t>(move.piece)];
    int score = 0;
    for (std::size_t b = 0; b < move.cells.size(); ++b)
        score += LandingScore(view, piece.units[b], view.cells[static_cast<std::size_t>(move.cells[b])]);
    return score;
}

std::optional<BoardView::Move> GreedyBot::Choose(const BoardView& view, engine::Random& random) const {
    const std::vector<BoardView::Move> moves = view.ValidMoves();
    int best = std::numeric_limits<int>::min();
    std::vector<std::size_t> tied;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int score = Score(view, moves[i]);
        if (score < best) continue;
        if (score > best) tied.clear();
        best = score;
        tied.push_back(i);
    }
    if (tied.empty()) return std::nullopt;
    return moves[tied[static_cast<std::size_t>(random.Range(0, static_cast<int>(tied.size())))]];
}
