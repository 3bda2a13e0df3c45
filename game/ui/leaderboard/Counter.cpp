#include "game/ui/leaderboard/Counter.h"

#include <cmath>
#include <string>

#include "game/ui/leaderboard/TwAnimation.h"

namespace Quillsend::FakeLeaderboard {

void Counter::SetCount(int value) {
    _value = value;
    TwAnimation::Value(
        *this, static_cast<float>(_animatedValue), static_cast<float>(value),
        [this](float step) { Show(static_cast<int>(std::floor(step))); }, _duration);
}

void Counter::SetCountQuiet(int value) {
    TwAnimation::Stop(*this);
    _value = value;
    Show(value);
}

void Counter::Show(int value) {
    _animatedValue = value;
    if (auto* text = label.Get()) text->text = std::to_string(value);
}

}  // namespace Quillsend::FakeLeaderboard
