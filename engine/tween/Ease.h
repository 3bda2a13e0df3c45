#pragma once

namespace engine {

// The shape of a tween's progress over time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Maps progress t in [0, 1] through the curve; t is clamped, and the ends are exactly 0 and 1 so that
// loops join without a jump (the exponential curves would otherwise miss them by 2^-10).
float Evaluate(Ease ease, float t);

}  // namespace engine
