#pragma once

#include "engine/scene/Component.h"

// A piece: a rigid group of blocks dropped in one move. Its set-up, dragging and placing come with
// the piece work; for now it carries the turn flag the match flow arms.
class BlockSystem : public engine::Component {
public:
    // The player may still pick up a piece in this turn.
    static inline bool singleMove = false;
};
