/*
 * Keeps triggers and bools by name and logs each set or reset with the scene time. Consuming a
 * trigger and Rebind leave no entry in the log.
 */
#include "engine/anim/Animator.h"

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    // A set holds a name once, so two calls before a consume give one pending trigger, though the
    // count rises by two.
    pendingTriggers.insert(name);
    ++triggerCounts[name];
    Note(name, Entry::Trigger, true);
}

void Animator::ResetTrigger(const std::string& name) {
    pendingTriggers.erase(name);
    Note(name, Entry::Reset, false);
}

bool Animator::ConsumeTrigger(const std::string& name) {
    const auto found = pendingTriggers.find(name);
    if (found == pendingTriggers.end()) return false;
    pendingTriggers.erase(found);
    return true;
}

void Animator::SetBool(const std::string& name, bool value) {
    bools.insert_or_assign(name, value);
    // Adds a zero count so that WasSet finds the name; a count already there is kept.
    triggerCounts.try_emplace(name, 0);
    Note(name, Entry::Bool, value);
}

bool Animator::GetBool(const std::string& name) const {
    const auto found = bools.find(name);
    return found != bools.end() && found->second;
}

void Animator::Rebind() {
    pendingTriggers.clear();
    bools.clear();
}

int Animator::TriggerCount(const std::string& name) const {
    const auto found = triggerCounts.find(name);
    return found == triggerCounts.end() ? 0 : found->second;
}

bool Animator::WasSet(const std::string& name) const {
    return triggerCounts.contains(name);
}

// The record grows to 512 entries, then loses its oldest 256 before the next one is added.
void Animator::Note(const std::string& name, Entry::Kind kind, bool value) {
    // Dropping the older half at once keeps the trimming cost constant per entry.
    if (record.size() >= 2 * RecordKeep) record.erase(record.begin(), record.begin() + RecordKeep);
    record.push_back({scene().clock().Time(), name, kind, value});
}

}  // namespace engine
