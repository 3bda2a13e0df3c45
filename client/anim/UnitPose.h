#pragma once

#include "client/anim/AnimationState.h"
#include "client/anim/FigurePose.h"
#include "client/models/Model.h"

namespace client {

// The procedural animation of a unit figure: a pure function of its animator's state and the time,
// so that every frame shows the pose belonging to that moment whatever was drawn before.
class UnitPose {
public:
    static constexpr float kStride = 0.45f;   // one full run cycle
    static constexpr float kLanding = 0.35f;  // squash after a drop
    static constexpr float kAttack = 0.7f;    // wind-up, blow and recovery
    static constexpr float kFall = 0.55f;     // tipping over on death
    static constexpr float kHop = 0.55f;      // one victory jump

    // phase (0-1) desynchronises neighbours' idle and run cycles.
    static FigurePose Evaluate(const AnimationState& state, AttackStyle style, float phase);

private:
    static void Idle(FigurePose& pose, float now, float phase);
    static void Run(FigurePose& pose, float now, float phase);
    static void Balance(FigurePose& pose, float now, float phase);
    static void Victory(FigurePose& pose, float since);
    static void Land(FigurePose& pose, float since);
    static void Attack(FigurePose& pose, AttackStyle style, float since);
    static void Fall(FigurePose& pose, float since);
};

}  // namespace client
