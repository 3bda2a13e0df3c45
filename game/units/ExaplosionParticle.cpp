/*
 * Tints the layers before main1 plays; a layer that is not set is skipped.
 */
#include "game/units/ExaplosionParticle.h"

void ExaplosionParticle::Init(glm::vec4 color) {
    for (auto* layer : {main1.Get(), child1.Get(), child2.Get()}) {
        if (layer) layer->startColor = color;
    }
    if (auto* effect = main1.Get()) effect->Play(true);
}
