#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

class GameContent;

// The "arrow" template the archers loose: the shaft, a launch flash per side and the impact burst.
class ArrowTemplate {
public:
    static constexpr const char* kName = "arrow";

    static const engine::Template& Author(GameContent& content);
    static void Build(engine::SceneObject& root);
};
