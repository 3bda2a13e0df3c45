#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenProperty.h"

namespace engine {

namespace {

// Absorbs float error in summed frame times, so that d + t seconds end on the frame they should.
constexpr float kEpsilon = 1e-5f;

struct LoopPosition {
    int loop = 0;
    float fraction = 1.0f;
};

LoopPosition PositionAt(const TweenRecord& tween, float run) {
    if (tween.duration <= 0.0f) return {};
    // Truncation is the floor here (never negative), and much cheaper; the cap keeps it an int.
    const int loop = static_cast<int>(std::clamp((run + kEpsilon) / tween.duration, 0.0f, 1e9f));
    const float fraction = (run - static_cast<float>(loop) * tween.duration) / tween.duration;
    return {loop, std::clamp(fraction, 0.0f, 1.0f)};
}

bool IsComponentKind(TweenKind kind) {
    switch (kind) {
        case TweenKind::AnchoredPosition:
        case TweenKind::ImageFill:
        case TweenKind::ImageColor:
        case TweenKind::ImageAlpha:
        case TweenKind::PanelAlpha:
        case TweenKind::SpriteColor:
        case TweenKind::OrthoSize:
        case TweenKind::Text:
            return true;
        default:
            return false;
    }
}

// The scene object whose components include the tween's target, if the target is a component.
const SceneObject* HolderOf(const TweenRecord& tween, const Object& target) {
    const Component* component = IsComponentKind(tween.kind)      ? static_cast<const Component*>(&target)
                                 : tween.kind == TweenKind::Value ? dynamic_cast<const Component*>(&target)
                                                                  : nullptr;
    return component ? &component->object() : nullptr;
}

bool Belongs(const TweenRecord& tween, const Object& target) {
    if (tween.finished) return false;
    const Object* own = tween.Target();
    return own && (own == &target || HolderOf(tween, *own) == &target);
}

// Calls a callback that may stay: moved out for the call so that it can replace itself.
template <class... Args>
void CallKept(std::function<void(Args...)>& slot, Args... args) {
    if (!slot) return;
    auto callback = std::move(slot);
    callback(args...);
    if (!slot) slot = std::move(callback);
}

// Calls a callback that runs once, releasing what it captured.
void CallOnce(std::function<void()>& slot) {
    if (!slot) return;
    auto callback = std::move(slot);
    slot = nullptr;
    callback();
}

template <class List>
TweenRecord* FindIn(List& list, std::uint64_t id) {
    const auto found = std::lower_bound(list.begin(), list.end(), id,
                                        [](const TweenRecord& t, std::uint64_t key) { return t.id < key; });
    const bool alive = found != list.end() && found->id == id && !found->finished && found->Target();
    return alive ? &*found : nullptr;
}

}  // namespace

Tween TweenManager::Add(TweenRecord tween, std::int64_t createdFrame) {
    tween.id = nextId++;
    tween.createdFrame = createdFrame;
    waiting.push_back(std::move(tween));
    return Tween(*this, waiting.back().id);
}

void TweenManager::Step(float deltaTime) {
    ++frame;
    AdmitWaiting();
    for (TweenRecord& tween : running) Advance(tween, deltaTime);
    std::erase_if(running, [](const TweenRecord& t) { return t.finished; });
}

void TweenManager::AdmitWaiting() {
    // Creation frames only grow along the list, so the ones due are at its front.
    while (!waiting.empty() && waiting.front().createdFrame < frame) {
        if (!waiting.front().finished) running.push_back(std::move(waiting.front()));
        waiting.pop_front();
    }
}

void TweenManager::Advance(TweenRecord& tween, float deltaTime) {
    if (tween.finished) return;
    if (!tween.Target()) {
        tween.finished = true;  // its target is gone: no callbacks
        return;
    }
    tween.elapsed += deltaTime;
    if (!tween.started) {
        if (tween.elapsed + kEpsilon < tween.delay) return;
        TweenProperty::Begin(tween);
        tween.started = true;
        CallOnce(tween.onStart);
        if (tween.finished) return;
    }
    const float run = tween.elapsed - tween.delay;
    if (tween.loops >= 0 && run + kEpsilon >= tween.duration * static_cast<float>(tween.loops)) {
        Finish(tween, true);
        return;
    }
    const LoopPosition at = PositionAt(tween, run);
    Write(tween, at.loop, at.fraction);
    if (!tween.finished) CallKept(tween.onUpdate);
}

void TweenManager::Write(TweenRecord& tween, int loop, float fraction) {
    const glm::vec4 value = TweenProperty::Apply(tween, loop, fraction);
    if (tween.kind == TweenKind::Value) CallKept(tween.onValue, value.x);
}

void TweenManager::End(TweenRecord& tween, bool complete) {
    if (!complete) {
        tween.finished = true;
        return;
    }
    if (!tween.started) {
        TweenProperty::Begin(tween);
        tween.started = true;
    }
    Finish(tween, false);
}

void TweenManager::Finish(TweenRecord& tween, bool stepped) {
    tween.finished = true;
    const int lastLoop =
        tween.loops >= 0 ? tween.loops - 1 : PositionAt(tween, tween.elapsed - tween.delay).loop;
    Write(tween, lastLoop, 1.0f);
    if (stepped) CallOnce(tween.onUpdate);
    CallOnce(tween.onComplete);
}

int TweenManager::Kill(const Object& target, bool complete) {
    // Tweens the callbacks of this kill create are left alone, or a chain that restarts itself
    // would never let go.
    const std::uint64_t newest = nextId - 1;
    int ended = 0;
    auto endAll = [&](auto& list) {
        for (std::size_t i = 0; i < list.size() && list[i].id <= newest; ++i) {
            if (!Belongs(list[i], target)) continue;
            End(list[i], complete);
            ++ended;
        }
    };
    endAll(running);
    endAll(waiting);
    return ended;
}

void TweenManager::Kill(std::uint64_t id, bool complete) {
    if (TweenRecord* tween = Find(id)) End(*tween, complete);
}

bool TweenManager::IsTweening(const Object& target) const {
    auto any = [&](const auto& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const TweenRecord& t) { return Belongs(t, target); });
    };
    return any(running) || any(waiting);
}

std::size_t TweenManager::ActiveCount() const {
    auto alive = [](const auto& list) {
        return static_cast<std::size_t>(std::count_if(
            list.begin(), list.end(), [](const TweenRecord& t) { return !t.finished && t.Target(); }));
    };
    return alive(running) + alive(waiting);
}

TweenRecord* TweenManager::Find(std::uint64_t id) {
    if (TweenRecord* tween = FindIn(running, id)) return tween;
    return FindIn(waiting, id);
}

}  // namespace engine
