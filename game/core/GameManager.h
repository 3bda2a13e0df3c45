#pragma once

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/GenericSingletonClass.h"

class MapCanvas;

// Start-up: on the first frame it lifts the loading overlay, builds the map and, on a first
// launch, drops the player straight into the tutorial level.
class GameManager : public GenericSingletonClass<GameManager> {
public:
    engine::Ref<MapCanvas> map;

    // The start sequence has run to its end (it runs once per launch).
    bool StartSequenceFinished() const { return startSequenceFinished; }

protected:
    void Start() override;

private:
    engine::Routine StartSequence();

    bool startSequenceFinished = false;
};
