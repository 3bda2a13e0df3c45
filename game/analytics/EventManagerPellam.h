#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

struct GameData;

// Logs the game start and every power-up use. The first one created stays; a later copy removes its
// own object.
class EventManagerPellam : public engine::Component {
public:
    static EventManagerPellam* Instance() { return instance.Get(); }

    void GameStarted();
    // Called by a power-up button on every use, by count or by coins; the record and name are for
    // the SDK, which takes no power-up event yet.
    void PowerUpUsed(const GameData* gameData, const std::string& name);

protected:
    void Awake() override;

private:
    static inline engine::Ref<EventManagerPellam> instance;
};
