/*
 * Walks from the object up to its root, multiplying in each enabled panel's alpha; with no panels
 * the result is 1.
 */
#include "engine/ui/PanelOpacity.h"

#include "engine/scene/SceneObject.h"

namespace engine {

float PanelOpacity::EffectiveAlpha(const SceneObject& object) {
    float product = 1.0f;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (const auto* panel = o->GetComponent<PanelOpacity>(); panel && panel->enabled())
            product *= panel->alpha;
    }
    return product;
}

}  // namespace engine
