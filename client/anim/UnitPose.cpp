/*
 * Turns trigger times and flags into a pose by layering: idle writes first, then one of balance,
 * run or victory, then landing and attack on top, while death bypasses them all. The layers share
 * one FigurePose, so their order decides who wins: plain assignments replace what an earlier layer
 * wrote, and Victory and Land multiply the scale so that the breathing survives. Nothing is kept
 * between calls.
 */
#include "client/anim/UnitPose.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace client {

namespace {

float Wave(float cycles) {
    return std::sin(glm::two_pi<float>() * cycles);
}

float Clamp01(float x) {
    return glm::clamp(x, 0.0f, 1.0f);
}

// Cubic ease-out, quick at first and flat at the end: 0.5 gives 1 - 0.125 = 0.875. Clamping holds
// the result at 1 afterwards, which keeps a fallen figure down.
float EaseOut(float x) {
    const float inv = 1.0f - Clamp01(x);
    return 1.0f - inv * inv * inv;
}

// Rest -> a over the first part, a -> b over the second, back to rest over the third.
float ThreeBeat(float since, float upTo, float hitAt, float a, float b) {
    // Neighbouring beats meet at a and b, so the part never jumps. The arm in Swing goes from 0 to
    // -165 at 0.25 s, to -40 at 0.37 s and back to 0 at kAttack. The times must satisfy 0 < upTo <
    // hitAt < kAttack, as their differences are divisors.
    if (since < upTo) return a * EaseOut(since / upTo);
    if (since < hitAt) return glm::mix(a, b, EaseOut((since - upTo) / (hitAt - upTo)));
    return b * (1.0f - EaseOut((since - hitAt) / (UnitPose::kAttack - hitAt)));
}

// A stop at the same instant wins, and kNever can't pass because minus infinity is greater than
// nothing. At exactly `lasts` seconds the motion is over.
bool Shows(float triggered, float stop, float now, float lasts) {
    return triggered > stop && triggered <= now && now - triggered < lasts;
}

}  // namespace

FigurePose UnitPose::Evaluate(const AnimationState& state, AttackStyle style, float phase) {
    FigurePose pose;
    const float now = state.now;
    // Death ignores `stop`. A kLongAgo death gives a huge elapsed time, which clamps to the fully
    // fallen, fully grey pose.
    if (state.death != AnimationState::kNever && state.death <= now) {
        Fall(pose, now - state.death);
        return pose;
    }
    Idle(pose, now, phase);
    // Balance beats run, and victory shows only with both flags off. Victory has no duration: it
    // hops on until a later stop.
    if (state.balance) {
        Balance(pose, now, phase);
    } else if (state.run) {
        Run(pose, now, phase);
    } else if (state.victory > state.stop && state.victory <= now) {
        Victory(pose, now - state.victory);
    }
    if (Shows(state.landing, state.stop, now, kLanding)) Land(pose, now - state.landing);
    if (Shows(state.attack, state.stop, now, kAttack)) Attack(pose, style, now - state.attack);
    return pose;
}

void UnitPose::Idle(FigurePose& pose, float now, float phase) {
    const float breath = Wave(now * 0.5f + phase);
    pose.scale.y = 1.0f + 0.02f * breath;
    pose.armLeft.z = -4.0f - 2.0f * breath;
    pose.armRight.z = 4.0f + 2.0f * breath;
}

void UnitPose::Run(FigurePose& pose, float now, float phase) {
    const float stride = Wave(now / kStride + phase);
    // Each arm swings against the leg on its own side.
    pose.legLeft = -38.0f * stride;
    pose.legRight = 38.0f * stride;
    pose.armLeft.x = 30.0f * stride;
    pose.armRight.x = -30.0f * stride;
    pose.body.x = 10.0f;
    // Two footfalls per stride.
    pose.offset.y = 0.035f * std::abs(stride);
}

void UnitPose::Balance(FigurePose& pose, float now, float phase) {
    const float sway = Wave(now * 0.9f + phase);
    pose.body.z = 12.0f * sway;
    // Both arms add the sway with the same sign, so the spread pair tips as one instead of
    // flapping.
    pose.armLeft.z = -55.0f + 10.0f * sway;
    pose.armRight.z = 55.0f + 10.0f * sway;
    pose.legLeft = 12.0f * sway;
    pose.legRight = -12.0f * sway;
}

void UnitPose::Victory(FigurePose& pose, float since) {
    // The absolute sine touches zero at each multiple of kHop, so one arc is one jump, highest
    // halfway through at 0.275 s.
    const float hop = std::abs(std::sin(glm::pi<float>() * since / kHop));
    pose.offset.y = 0.22f * hop;
    pose.scale.y *= 1.0f + 0.08f * hop;
    pose.armLeft.z = -140.0f;
    pose.armRight.z = 140.0f;
    pose.legLeft = pose.legRight = -15.0f * hop;
}

void UnitPose::Land(FigurePose& pose, float since) {
    const float u = Clamp01(since / kLanding);
    // Zero at both ends, with the (1 - u) factor pulling the peak into the first half. At u = 0.5
    // it is 1 * 0.5 * 1.5 = 0.75, which multiplies the height by 0.775.
    const float squash = std::sin(glm::pi<float>() * u) * (1.0f - u) * 1.5f;
    pose.scale.y *= 1.0f - 0.3f * squash;
    pose.scale.x *= 1.0f + 0.18f * squash;
    pose.scale.z *= 1.0f + 0.18f * squash;
}

void UnitPose::Attack(FigurePose& pose, AttackStyle style, float since) {
    switch (style) {
        case AttackStyle::Swing:
            pose.armRight.x = ThreeBeat(since, 0.25f, 0.37f, -165.0f, -40.0f);
            pose.body.x = ThreeBeat(since, 0.25f, 0.37f, -8.0f, 15.0f);
            break;
        case AttackStyle::Thrust:
            pose.armRight.x = ThreeBeat(since, 0.25f, 0.35f, -60.0f, -95.0f);
            pose.body.x = ThreeBeat(since, 0.25f, 0.35f, -6.0f, 14.0f);
            pose.offset.z = ThreeBeat(since, 0.25f, 0.35f, -0.03f, 0.09f);
            break;
        case AttackStyle::Draw:
            pose.armLeft.x = ThreeBeat(since, 0.3f, 0.45f, -55.0f, -50.0f);
            pose.armRight.x = ThreeBeat(since, 0.3f, 0.45f, -75.0f, -20.0f);
            pose.body.x = ThreeBeat(since, 0.3f, 0.45f, -5.0f, 3.0f);
            break;
    }
}

void UnitPose::Fall(FigurePose& pose, float since) {
    const float fall = EaseOut(since / kFall);
    pose.tilt.x = -85.0f * fall;
    pose.armLeft.z = -60.0f * fall;
    pose.armRight.z = 60.0f * fall;
    // Grey is complete at 0.4 s, before the fall ends at kFall.
    pose.grey = Clamp01(since / 0.4f);
}

}  // namespace client
