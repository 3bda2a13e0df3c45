#include "client/anim/AnimationReader.h"

#include <iterator>

#include "engine/anim/Animator.h"

namespace client {

namespace {

struct TriggerSlot {
    const char* name;
    float AnimationState::*time;
    bool shortLived;
};

constexpr TriggerSlot kSlots[] = {
    {"Landing", &AnimationState::landing, true}, {"Attack", &AnimationState::attack, true},
    {"Death", &AnimationState::death, false},    {"Victory", &AnimationState::victory, false},
    {"Restart", &AnimationState::stop, false},   {"ForceStopAttack", &AnimationState::stop, false},
};
constexpr int kSlotCount = static_cast<int>(std::size(kSlots));

}  // namespace

AnimationState AnimationReader::Read(const engine::Animator& animator, float now) {
    AnimationState state;
    state.now = now;
    state.run = animator.GetBool("Run");
    state.balance = animator.GetBool("Balance");

    // Only what was ever triggered is looked for, newest first, so a scan stops early: at the first
    // hit of each name, and for the short animations once the record is older than they last.
    bool wanted[kSlotCount];
    int remaining = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        wanted[i] = animator.TriggerCount(kSlots[i].name) > 0;
        remaining += wanted[i] ? 1 : 0;
    }
    const auto& record = animator.Record();
    for (auto entry = record.rbegin(); entry != record.rend() && remaining > 0; ++entry) {
        for (int i = 0; i < kSlotCount; ++i) {
            if (!wanted[i]) continue;
            if (kSlots[i].shortLived && entry->time < now - kShortWindow) {
                wanted[i] = false;
                --remaining;
                continue;
            }
            if (entry->kind != engine::Animator::Entry::Trigger || entry->name != kSlots[i].name) continue;
            state.*kSlots[i].time = entry->time;
            // Newest first: whatever shares this slot and is still unseen can only be older.
            for (int j = 0; j < kSlotCount; ++j) {
                if (wanted[j] && kSlots[j].time == kSlots[i].time) {
                    wanted[j] = false;
                    --remaining;
                }
            }
        }
    }
    // Fired, but so long ago that the record no longer holds it.
    for (int i = 0; i < kSlotCount; ++i) {
        float& slot = state.*kSlots[i].time;
        if (wanted[i] && !kSlots[i].shortLived && slot == AnimationState::kNever)
            slot = AnimationState::kLongAgo;
    }
    return state;
}

}  // namespace client
