#pragma once

#include "game/core/GenericSingletonClass.h"

// The loading overlay. The door animation comes with the loading screen work; until then closing
// it changes nothing.
class LoadingScreen : public GenericSingletonClass<LoadingScreen> {
public:
    void CloseAnimation();
};
