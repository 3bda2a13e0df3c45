/*
 * Switches a level point between its three looks, either at once with ForceSet or by a shrink and
 * grow with Set.
 */
#include "game/ui/MapPoints.h"

#include "engine/tween/Tweens.h"

namespace {
constexpr float kSwapTime = 0.2f;
}  // namespace

void MapPoints::Reset() {
    for (auto& state : stateObjects) {
        if (auto* object = state.Get()) {
            object->transform().SetLocalScale(glm::vec3(1.0f));
            object->SetActive(false);
        }
    }
}

void MapPoints::ForceSet(int i) {
    Reset();
    if (auto* object = stateObjects[static_cast<std::size_t>(i)].Get()) object->SetActive(true);
}

// With a look showing, the new one waits 0.2 s for the shrink and is done after 0.4 s; with none
// showing it starts at once. The old look stays active at scale 0 until Reset hides it.
void MapPoints::Set(int i) {
    bool anyShown = false;
    for (auto& state : stateObjects) {
        auto* object = state.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        anyShown = true;
        engine::Tweens::ScaleTo(object->transform(), 0.0f, kSwapTime);
    }
    auto* next = stateObjects[static_cast<std::size_t>(i)].Get();
    if (!next) return;
    engine::Ref<engine::SceneObject> shown(*next);
    engine::Tweens::ScaleTo(next->transform(), 1.0f, kSwapTime)
        .SetDelay(anyShown ? kSwapTime : 0.0f)
        .OnStart([shown] {
            if (auto* object = shown.Get()) object->SetActive(true);
        });
}

void MapPoints::Init() {
    ForceSet(kUpcoming);
}
