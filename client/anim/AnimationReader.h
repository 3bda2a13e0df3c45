#pragma once

#include "client/anim/AnimationState.h"

namespace engine {
class Animator;
}  // namespace engine

// Reads an animator without touching it: consuming its triggers would change what the game and the
// simulation see, so the state comes from the flags and the record of what was set when.
namespace client {

class AnimationReader {
public:
    // How far back a trigger of a short animation (landing, attack) can still show.
    static constexpr float kShortWindow = 1.5f;

    static AnimationState Read(const engine::Animator& animator, float now);
};

}  // namespace client
