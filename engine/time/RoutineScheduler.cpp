#include "engine/time/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {
// The clock sums float steps; this keeps e.g. Wait(0.2) at 120 Hz from landing one frame late.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    BeginPass();  // never ended: locals' destructors may call back in, and nothing need be compacted
    for (std::size_t i = 0; i < entries.size(); ++i) Kill(i);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (owner.IsDestroyed() || !owner.object().ActiveInHierarchy()) {
        Log::Warning("a routine was not started: '{}' is inactive or being destroyed", owner.object().Name());
        return {};
    }
    const Routine::Frame root = routine.Release();
    if (!root) return {};
    BeginPass();
    const std::uint64_t id = ++lastId;
    entries.push_back({id, &owner, root, root, 0.0, clock.FrameCount(), nullptr, true, false});
    ++liveCount;
    root.promise().BindTopLevel(*this, id);
    Resume(entries.size() - 1);
    EndPass();
    return RoutineHandle(id);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    const std::size_t index = IndexOf(handle.id);
    if (index == entries.size()) return;
    BeginPass();
    Kill(index);
    EndPass();
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    BeginPass();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].alive && entries[i].owner == &owner) Kill(i);
    }
    EndPass();
}

bool RoutineScheduler::WaitIsOver(const Entry& entry, double now, std::int64_t frame) {
    return entry.alive && !entry.executing && frame > entry.waitFrame && now + kTimeEpsilon >= entry.resumeAt;
}

void RoutineScheduler::ResumeDue() {
    BeginPass();
    const double now = clock.PreciseTime();
    const std::int64_t frame = clock.FrameCount();
    // Routines started during the sweep already ran their first step; they wait for the next frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (WaitIsOver(entries[i], now, frame)) ResumeIfReady(i);
    }
    EndPass();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const std::size_t index = IndexOf(handle.id);
    return index < entries.size() && entries[index].alive;
}

void RoutineScheduler::Arm(std::uint64_t id, std::coroutine_handle<> leaf, float seconds,
                           const std::function<bool()>* until) {
    // Waits begin inside Resume, so this is the entry being resumed; the search only backs that up.
    const bool resuming = resumingIndex < entries.size() && entries[resumingIndex].id == id;
    const std::size_t index = resuming ? resumingIndex : IndexOf(id);
    if (index == entries.size() || !entries[index].alive) return;  // stopped: it goes once control is back
    Entry& entry = entries[index];
    entry.leaf = leaf;
    entry.waitFrame = clock.FrameCount();
    entry.resumeAt = clock.PreciseTime() + (seconds > 0.0f ? static_cast<double>(seconds) : 0.0);
    entry.until = until;
}

void RoutineScheduler::ResumeIfReady(std::size_t index) {
    const Entry& entry = entries[index];
    if (const std::function<bool()>* until = entry.until) {
        // The predicate may stop routines or start new ones, so it counts as running the routine.
        entries[index].executing = true;
        const bool ready = (*until)();
        if (SettleAfterRun(index) || !ready) return;
    }
    Resume(index);
}

void RoutineScheduler::Resume(std::size_t index) {
    Entry& entry = entries[index];
    entry.executing = true;
    entry.until = nullptr;
    const std::coroutine_handle<> leaf = entry.leaf;
    const std::size_t outer = std::exchange(resumingIndex, index);
    leaf.resume();  // may start routines and grow the vector: only the index stays valid
    resumingIndex = outer;
    SettleAfterRun(index);
}

bool RoutineScheduler::SettleAfterRun(std::size_t index) {
    Entry& entry = entries[index];
    entry.executing = false;
    if (entry.alive && !entry.root.done()) return false;
    Kill(index);
    return true;
}

void RoutineScheduler::Kill(std::size_t index) {
    Entry& entry = entries[index];
    if (entry.alive) {
        entry.alive = false;
        --liveCount;
        hasDead = true;
    }
    // A frame that is running is destroyed by its run once control comes back.
    if (entry.executing || !entry.root) return;
    const Routine::Frame root = std::exchange(entry.root, {});
    root.destroy();  // locals' destructors may call back in
}

std::size_t RoutineScheduler::IndexOf(std::uint64_t id) const {
    if (id == 0) return entries.size();
    const auto found = std::lower_bound(entries.begin(), entries.end(), id,
                                        [](const Entry& e, std::uint64_t v) { return e.id < v; });
    if (found == entries.end() || found->id != id) return entries.size();
    return static_cast<std::size_t>(found - entries.begin());
}

void RoutineScheduler::EndPass() {
    if (--passDepth > 0 || !hasDead) return;
    std::erase_if(entries, [](const Entry& e) { return !e.alive; });
    hasDead = false;
}

}  // namespace engine
