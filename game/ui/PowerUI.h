#pragma once

#include "engine/scene/Component.h"

// One power-up button. The buttons come with the power-up work; until then the unlock check
// announces nothing.
class PowerUI : public engine::Component {
public:
    void Init();
    void CheckUnlockPanel();
};
