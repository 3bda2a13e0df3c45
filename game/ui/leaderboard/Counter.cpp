#include "game/ui/leaderboard/Counter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ui/leaderboard/TwAnimation.h"

namespace Quillsend::FakeLeaderboard {

void Counter::SetCount(int value) {
    _value = value;
    // Tweened as the progress from 0 to 1, the count worked out in double: a float holds no int past
    // 2^24 exactly, and a rank near the top of int would show a rounded or out-of-range number.
    const double from = _animatedValue;
    const double to = value;
    TwAnimation::Value(
        *this, 0.0f, 1.0f,
        [this, from, to](float progress) {
            const double step = std::floor(from + (to - from) * static_cast<double>(progress));
            Show(static_cast<int>(std::clamp(step, std::min(from, to), std::max(from, to))));
        },
        _duration);
}

void Counter::SetCountQuiet(int value) {
    TwAnimation::Stop(*this);
    _value = value;
    Show(value);
}

void Counter::Show(int value) {
    _animatedValue = value;
    if (auto* text = label.Get()) text->text = std::to_string(value);
    if (onShown) onShown(value);
}

}  // namespace Quillsend::FakeLeaderboard
