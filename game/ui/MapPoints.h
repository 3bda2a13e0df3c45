#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// One level point of the map, in one of three looks: passed, current or upcoming.
class MapPoints : public engine::Component {
public:
    static constexpr int kPassed = 0;
    static constexpr int kCurrent = 1;
    static constexpr int kUpcoming = 2;

    std::array<engine::Ref<engine::SceneObject>, 3> stateObjects;  // by state
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> levelText;  // the level number the point stands for

    // Every state object at unit scale and hidden.
    void Reset();
    // Shows state i at once.
    void ForceSet(int i);
    // Shrinks what is shown, then grows state i in its place.
    void Set(int i);
    void Init();
};
