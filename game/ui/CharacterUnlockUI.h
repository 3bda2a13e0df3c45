#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

// The popup that announces a newly unlocked unit type. Until the popup screen exists it closes
// itself at once, so that a merge waiting on it goes on.
class CharacterUnlockUI : public engine::Component {
public:
    void Show(const std::string& sprite, const std::string& name, const std::string& health,
              const std::string& damage, std::function<void()> callback) {
        (void)sprite, (void)name, (void)health, (void)damage;
        if (callback) callback();
    }
};
