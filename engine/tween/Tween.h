#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenManager;

// A handle to one tween, and the builder that configures it. It is only an id: keeping it after the
// tween ended (or its scene went) is safe, and every call on an ended tween does nothing.
class Tween {
public:
    Tween() = default;
    Tween(TweenManager& manager, std::uint64_t id);

    // Seconds to wait, counted from creation, before the tween starts and captures its start value.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // count: how many times the tween plays (a Yoyo's way back counts as one); negative is endless.
    Tween& SetLoops(int count, Loop type = Loop::Restart);
    // The end value becomes an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Starts from this value instead of the current one; the width must fit the kind (3 for positions,
    // scales and Euler rotations, 2 for anchored positions, 4 for colours, 1 for the rest).
    Tween& From(float value);
    Tween& From(glm::vec2 value);
    Tween& From(glm::vec3 value);
    Tween& From(glm::vec4 value);
    // Once, when the delay is over.
    Tween& OnStart(std::function<void()> callback);
    // After every step that moved the value, the last one included.
    Tween& OnUpdate(std::function<void()> callback);
    // After the last loop, once the end value is set.
    Tween& OnComplete(std::function<void()> callback);

    // Stops it where it is, or with complete, sets the end value and calls OnComplete.
    void Kill(bool complete = false);
    // Still waiting for its delay or running.
    bool IsActive() const;

private:
    TweenRecord* Record() const;
    Tween& SetFrom(glm::vec4 value, int width);

    Ref<TweenManager> manager;
    std::uint64_t id = 0;
};

}  // namespace engine
