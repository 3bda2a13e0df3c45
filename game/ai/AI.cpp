#include "game/ai/AI.h"

void AI::Init(const std::vector<const engine::Template*>& sbs) {
    spawnableBlockSystem = sbs;
}

// Choosing a cell and dropping a piece come here with the opponent.
void AI::Play() {}
