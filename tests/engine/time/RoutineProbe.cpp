/*
 * Coroutines that journal their progress, each built around one kind of wait or control call.
 * Names, predicates and child routines are taken by value, because the coroutine frame outlives
 * the call that created it.
 */
#include "tests/engine/time/RoutineProbe.h"

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine::test {

// The frame number is read at the moment of the event, not when the routine was started.
void RoutineProbe::Note(const std::string& event) {
    journal.emplace_back(scene().clock().FrameCount(), event);
}

Routine RoutineProbe::Steps(std::string name, int frames) {
    // Declared first, the witness is destroyed after the other locals, so ".gone" follows ".end".
    // It gets its own copy of the name, which is still needed below.
    FrameWitness witness(*this, name);
    Note(name + ".start");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        Note(name);
    }
    Note(name + ".end");
}

Routine RoutineProbe::Waits(std::string name, float seconds) {
    FrameWitness witness(*this, name);
    Note(name + ".start");
    co_await Wait(seconds);
    Note(name + ".end");
}

Routine RoutineProbe::WaitsUntil(std::string name, std::function<bool()> ready) {
    FrameWitness witness(*this, name);
    Note(name + ".start");
    co_await Until(std::move(ready));
    Note(name + ".end");
}

Routine RoutineProbe::Calls(std::string name, Routine child) {
    FrameWitness witness(*this, name);
    Note(name + ".start");
    co_await Run(std::move(child));
    Note(name + ".end");
}

Routine RoutineProbe::StopsTarget(std::string name, int frames) {
    FrameWitness witness(*this, name);
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    // The handle is read only now, so a test can set it after starting this routine, even to the
    // routine itself.
    StopRoutine(stopTarget);
    Note(name + ".stopped");
    co_await NextFrame();
    Note(name + ".end");
}

Routine RoutineProbe::Spawns(std::string name, int frames, Routine child) {
    FrameWitness witness(*this, name);
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    // The child is started but not awaited, so this routine carries on in the same frame.
    StartRoutine(std::move(child));
    Note(name + ".spawned");
    co_await NextFrame();
    Note(name + ".end");
}

}  // namespace engine::test
