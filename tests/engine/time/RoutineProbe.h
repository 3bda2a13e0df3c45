#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine::test {

// (frame, event) pairs, in the order they happened.
using Journal = std::vector<std::pair<std::int64_t, std::string>>;

// Starts routines written the way game code writes them and notes what they do. Every routine notes
// "<name>.gone" when its frame is destroyed, whether it ended or was stopped.
class RoutineProbe : public Component {
public:
    explicit RoutineProbe(Journal& journal) : journal(journal) {}

    void Note(const std::string& event);

    // "<name>.start", then "<name>" on each of `frames` later frames, then "<name>.end".
    Routine Steps(std::string name, int frames);
    Routine Waits(std::string name, float seconds);
    Routine WaitsUntil(std::string name, std::function<bool()> ready);
    Routine Calls(std::string name, Routine child);
    // After `frames` frames, stops `stopTarget` (which may be itself) and tries to go on.
    Routine StopsTarget(std::string name, int frames);
    // After `frames` frames, starts `child` on this probe, then waits one more frame.
    Routine Spawns(std::string name, int frames, Routine child);

    RoutineHandle stopTarget;

private:
    // A local of every routine: its destructor shows the frame went.
    class FrameWitness {
    public:
        FrameWitness(RoutineProbe& probe, std::string name) : probe(probe), name(std::move(name)) {}
        ~FrameWitness() { probe.Note(name + ".gone"); }
        FrameWitness(const FrameWitness&) = delete;
        FrameWitness& operator=(const FrameWitness&) = delete;

    private:
        RoutineProbe& probe;
        std::string name;
    };

    Journal& journal;
};

}  // namespace engine::test
