#pragma once

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

class GameContent;

// The "block" template: a cell-sized block with its body, its flat marker, the twelve anchor points of
// its squad and a collider the finger can pick.
class BlockTemplate {
public:
    static void Author(GameContent& content);
    // mergeEffects: the burst cloned at a merge, per side.
    static void Build(engine::SceneObject& root, const std::array<const engine::Template*, 2>& mergeEffects);
};
