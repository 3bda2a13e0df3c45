#include "game/ui/leaderboard/TwAnimation.h"

#include <utility>

#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace Quillsend::FakeLeaderboard {

// The owner's own tweens are its value animations: killing them is what keeps it to one.
void TwAnimation::Value(engine::Component& owner, float from, float to,
                        std::function<void(float)> updateValue, float duration, float delay,
                        std::function<void()> onComplete) {
    Stop(owner);
    updateValue(from);
    engine::Tween tween = engine::Tweens::Float(owner, from, to, duration, std::move(updateValue))
                              .SetEase(engine::Ease::Linear)
                              .SetDelay(delay);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void TwAnimation::Stop(engine::Component& owner) {
    engine::Tweens::Kill(owner);
}

}  // namespace Quillsend::FakeLeaderboard
