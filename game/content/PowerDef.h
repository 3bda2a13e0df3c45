#pragma once

#include <string>
#include <vector>

#include "game/level/PowerEffects.h"

// One power-up as authored in powers.json: what its button shows, what it costs and what it does.
struct PowerDef {
    struct Grant {
        int level = 0;  // 1-based level number at which the uses are added
        int uses = 0;
    };

    std::string name;   // the stem of its stored keys
    std::string title;  // shown on its panels
    std::string instruction;
    std::string icon;  // a picture id of pictures.json
    PowerEffects::Effect effect = PowerEffects::Effect::Redeal;
    int unlockLevel = 1;  // 1-based level number from which it can be used
    int price = 0;        // coins for one use once the stored uses are spent
    int startCount = 0;   // uses while none are stored
    std::vector<Grant> grants;
};
