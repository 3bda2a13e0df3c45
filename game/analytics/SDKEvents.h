#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The level-event log, written as errors: each level's start and completion once per installation,
// every failure and abandon with an attempt counter of its own ("_LEVELATT" + the level number).
class SDKEvents : public engine::Component {
public:
    // The component created last.
    static SDKEvents* Instance() { return instance.Get(); }

    void SendEventStart(int level);
    void SendEventComplete(int level, int moveCount);
    // Of the level being played (GridManager.CurrentLevel).
    void SendEventFailed();
    void SendEventAbondoned();

    static int getAttempt(int level);
    static void setAttempt(int level);

protected:
    void Awake() override { instance = engine::Ref<SDKEvents>(this); }

private:
    static inline engine::Ref<SDKEvents> instance;
};
