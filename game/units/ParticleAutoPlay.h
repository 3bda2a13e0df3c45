#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

// Plays the particle effects of its object whenever the object is shown, as authored effects do on
// their own; a one-shot clone (a death or merge burst) also removes itself once they are over.
class ParticleAutoPlay : public engine::Component {
public:
    bool destroyWhenDone = false;

protected:
    void OnEnable() override;

private:
    engine::Routine RemoveWhenDone(float after);
};
