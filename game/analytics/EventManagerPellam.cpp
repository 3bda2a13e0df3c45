/*
 * Claims the shared instance in Awake, or destroys the newcomer's object when it is already held,
 * and writes fixed log lines without the power-up's record or name.
 */
#include "game/analytics/EventManagerPellam.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void EventManagerPellam::Awake() {
    if (instance) {
        scene().Destroy(object());
        return;
    }
    instance = engine::Ref<EventManagerPellam>(this);
}

void EventManagerPellam::GameStarted() {
    engine::Log::Trail(engine::LogLevel::Info, "Varn Game Started");
}

void EventManagerPellam::PowerUpUsed(const GameData*, const std::string&) {
    engine::Log::Trail(engine::LogLevel::Info, "Varn Power used");
}
