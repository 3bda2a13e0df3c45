#pragma once

#include <functional>

namespace engine {
class Component;
}  // namespace engine

namespace Quillsend::FakeLeaderboard {

// Linear value animations, at most one per component: a new one replaces the running one.
class TwAnimation {
public:
    static void Value(engine::Component& owner, float from, float to, std::function<void(float)> updateValue,
                      float duration, float delay = 0.0f, std::function<void()> onComplete = {});
    static void Stop(engine::Component& owner);
};

}  // namespace Quillsend::FakeLeaderboard
