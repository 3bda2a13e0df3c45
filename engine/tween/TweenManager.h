#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// The tweens of one scene, in a flat list stepped once per frame. An Object so that handles can tell
// when it is gone.
class TweenManager : public Object {
public:
    // Takes a new tween created during `frame` (the scene clock's frame count at creation); it first
    // advances in the Step of the frame after.
    Tween Add(TweenRecord tween, std::int64_t frame);

    // Advances every tween by deltaTime. Called once per frame, after the clock has advanced: the
    // frame numbers given to Add count these calls.
    void Step(float deltaTime);

    // Ends the tweens of target: those it is the target of, and when it is a scene object, those of
    // its components too. Returns how many ended. See Tweens::Kill.
    int Kill(const Object& target, bool complete = false);
    bool IsTweening(const Object& target) const;
    // Tweens waiting for their first step, in their delay, or running.
    std::size_t ActiveCount() const;

    // For handles: the tween while it is alive, else null.
    TweenRecord* Find(std::uint64_t id);
    void Kill(std::uint64_t id, bool complete);

private:
    void AdmitWaiting();
    void Advance(TweenRecord& tween, float deltaTime);
    void End(TweenRecord& tween, bool complete);
    void Finish(TweenRecord& tween, bool stepped);
    void Write(TweenRecord& tween, int loop, float fraction);

    // Stepped tweens, in id order. Nothing is added to it while callbacks can run, so a reference to
    // one stays valid through its callbacks.
    std::vector<TweenRecord> running;
    // Created and not yet stepped, in id order; a deque, so that creating tweens from a callback keeps
    // references to the others valid.
    std::deque<TweenRecord> waiting;
    std::int64_t frame = 0;
    std::uint64_t nextId = 1;
};

}  // namespace engine
