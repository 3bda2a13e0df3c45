#pragma once

#include "engine/tween/TweenRecord.h"

namespace engine {

// Reads, computes and writes the value a tween drives, one switch on its kind per step.
class TweenProperty {
public:
    // Captures the start value (unless From gave one) and resolves relative end values.
    static void Begin(TweenRecord& tween);
    // Writes the value at this fraction (0..1) of loop number `loop`, and returns it (Value tweens
    // leave the writing to their callback).
    static glm::vec4 Apply(TweenRecord& tween, int loop, float fraction);

    // How many numbers From() takes for this kind; 0 where a start value has no meaning.
    static int FromWidth(TweenKind kind);
    static const char* Name(TweenKind kind);

private:
    static glm::vec4 Read(const TweenRecord& tween);
    static glm::vec4 ValueAt(const TweenRecord& tween, int laps, float eased);
    static glm::vec4 RotationAt(const TweenRecord& tween, int laps, float eased);
    static void Write(TweenRecord& tween, const glm::vec4& value);
    static void WriteText(TweenRecord& tween, float progress);
};

}  // namespace engine
