#pragma once

namespace engine {
class Scene;
}  // namespace engine

class CharacterUnlockUI;

// The new-unit popup: a screen-space canvas over everything, hidden at rest, with the unit's
// portrait, name, health and damage and a continue button named "UnlockContinue".
class UnlockPopup {
public:
    static CharacterUnlockUI& Build(engine::Scene& scene);
};
