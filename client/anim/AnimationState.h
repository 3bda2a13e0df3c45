#pragma once

#include <limits>

namespace client {

// What a figure's animator says at one moment: its flags, and when each trigger last fired (in scene
// seconds; kNever when it has not, kLongAgo when it fired before the record's memory).
struct AnimationState {
    static constexpr float kNever = -std::numeric_limits<float>::infinity();
    static constexpr float kLongAgo = -1.0e6f;

    float now = 0.0f;
    bool run = false;
    bool balance = false;
    float landing = kNever;
    float attack = kNever;
    float death = kNever;
    float victory = kNever;
    // The later of "Restart" and "ForceStopAttack": both send the figure back to idle.
    float stop = kNever;
};

}  // namespace client
