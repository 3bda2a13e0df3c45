#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Quillsend::FakeLeaderboard {

// A number label that counts to each new value.
class Counter : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    // Told each number the label comes to show, every step of a count included.
    std::function<void(int)> onShown;

    // Counts from the number shown to value over the duration.
    void SetCount(int value);
    void SetCountQuiet(int value);
    int GetCount() const { return _value; }
    // The number on the label now.
    int Shown() const { return _animatedValue; }
    void SetDuration(float duration) { _duration = duration; }

private:
    void Show(int value);

    int _value = 0;
    int _animatedValue = 0;
    float _duration = 1.0f;
};

}  // namespace Quillsend::FakeLeaderboard
