/*
 * Configures and ends one tween through its id, never keeping a pointer to the record. Each call
 * looks the record up afresh, because the manager moves records between its lists and erases
 * finished ones. When the manager or the record is gone, a setter changes nothing but still
 * returns the handle, so chains keep working.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"

namespace engine {

Tween::Tween(TweenManager& manager, std::uint64_t id) : manager(manager), id(id) {}

TweenRecord* Tween::Record() const {
    TweenManager* owner = manager.Get();
    return owner ? owner->Find(id) : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* tween = Record()) {
        // Negating >= also catches NaN, which fails every comparison, so it becomes 0 just as
        // negatives do.
        if (!(seconds >= 0.0f)) Log::Warning("tween delay {} is not a time; using 0", seconds);
        tween->delay = seconds >= 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* tween = Record()) tween->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, Loop type) {
    if (TweenRecord* tween = Record()) {
        // Every negative count is stored as -1 and 0 is raised to 1, so -5 gives -1, 0 gives 1 and
        // 3 stays 3.
        tween->loops = count < 0 ? -1 : std::max(count, 1);
        tween->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* tween = Record()) tween->relative = relative;
    return *this;
}

Tween& Tween::From(float value) {
    // The padding zeros carry no meaning; the width lets SetFrom reject From(2.0f) on a position
    // tween instead of reading it as (2, 0, 0).
    return SetFrom(glm::vec4(value, 0.0f, 0.0f, 0.0f), 1);
}
Tween& Tween::From(glm::vec2 value) {
    return SetFrom(glm::vec4(value, 0.0f, 0.0f), 2);
}
Tween& Tween::From(glm::vec3 value) {
    return SetFrom(glm::vec4(value, 0.0f), 3);
}
Tween& Tween::From(glm::vec4 value) {
    return SetFrom(value, 4);
}

Tween& Tween::SetFrom(glm::vec4 value, int width) {
    TweenRecord* tween = Record();
    if (!tween) return *this;
    const int expected = TweenProperty::FromWidth(tween->kind);
    if (expected == 0) {
        Log::Warning("From() ignored: a {} tween takes no start value", TweenProperty::Name(tween->kind));
        return *this;
    }
    if (width != expected) {
        Log::Warning("From() with {} value(s) ignored: a {} tween starts from {}", width,
                     TweenProperty::Name(tween->kind), expected);
        return *this;
    }
    if (tween->started) {
        Log::Warning("From() ignored: the {} tween has already started", TweenProperty::Name(tween->kind));
        return *this;
    }
    tween->from = value;
    tween->hasFrom = true;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenRecord* tween = Record()) tween->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // Called from inside the running update callback, this replacement stays: the manager has
    // moved the old one out and restores it only to an empty slot.
    if (TweenRecord* tween = Record()) tween->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* tween = Record()) tween->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Completing a tween still in its delay begins it first, but calls neither OnStart nor
    // OnUpdate.
    if (TweenManager* owner = manager.Get()) owner->Kill(id, complete);
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

}  // namespace engine
