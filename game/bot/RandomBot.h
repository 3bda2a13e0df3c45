#pragma once

#include "game/bot/Bot.h"

// Drops on a uniformly random valid place.
class RandomBot : public Bot {
public:
    std::optional<BoardView::Move> Choose(const BoardView& view, engine::Random& random) const override;
};
