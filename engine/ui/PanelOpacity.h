#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

// Fades and locks a whole UI subtree. Nested panels multiply their alphas; a disabled panel has no
// effect. A subtree that does not block raycasts, or whose effective alpha is 0, lets the pointer
// through; one that is not interactable greys out and ignores its buttons (they still block).
class PanelOpacity final : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    // The product of the alphas of the enabled panels on the object and its ancestors.
    static float EffectiveAlpha(const SceneObject& object);
};

}  // namespace engine
