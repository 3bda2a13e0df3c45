#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Logs the game start (and, with the power-ups, every power-up use). The first one created stays;
// a later copy removes its own object.
class EventManagerPellam : public engine::Component {
public:
    static EventManagerPellam* Instance() { return instance.Get(); }

    void GameStarted();

protected:
    void Awake() override;

private:
    static inline engine::Ref<EventManagerPellam> instance;
};
