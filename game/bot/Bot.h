#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/bot/BoardView.h"

namespace engine {
class Random;
}  // namespace engine

// A player for the simulation: given what is on screen, the drop it wants to make.
class Bot {
public:
    virtual ~Bot() = default;

    // Nothing when no tray piece can be dropped anywhere.
    virtual std::optional<BoardView::Move> Choose(const BoardView& view, engine::Random& random) const = 0;

    // "greedy" or "random"; null for any other name.
    static std::unique_ptr<Bot> Named(const std::string& name);
};
