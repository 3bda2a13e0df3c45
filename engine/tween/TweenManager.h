#pragma once
// PLACEHOLDER: replaced by the tween engine.
namespace engine {
class TweenManager {
public:
    void Step(float) {}
};
}  // namespace engine
