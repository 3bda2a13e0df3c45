#include "client/loop/FixedStepper.h"

#include <algorithm>
#include <cmath>

namespace client {

int FixedStepper::Advance(double elapsed) {
    if (elapsed > 0.0) accumulated += elapsed;
    // A hair of tolerance: 1/120 summed from a 120 Hz display must give one step, not zero.
    const double tolerance = step * 1e-6;
    int steps = static_cast<int>(std::floor((accumulated + tolerance) / step));
    if (steps > maxSteps) {
        steps = maxSteps;
        accumulated = 0.0;
        return steps;
    }
    accumulated = std::max(0.0, accumulated - steps * step);
    return steps;
}

}  // namespace client
