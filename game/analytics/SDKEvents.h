#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The level-event log. The once-only start, completion and failure lines come with the analytics work;
// until then nothing is written.
class SDKEvents : public engine::Component {
public:
    // The component created last.
    static SDKEvents* Instance() { return instance.Get(); }

    void SendEventStart(int level);
    void SendEventComplete(int level, int moveCount);
    void SendEventFailed();
    void SendEventAbondoned();

protected:
    void Awake() override { instance = engine::Ref<SDKEvents>(this); }

private:
    static inline engine::Ref<SDKEvents> instance;
};
