#pragma once

#include <vector>

#include "engine/scene/Template.h"
#include "game/core/GenericSingletonClass.h"

// The scripted first level. The lesson itself comes with the tutorial work; until then no level
// is a tutorial and these calls do nothing.
class TutorialManager : public GenericSingletonClass<TutorialManager> {
public:
    enum class TutorialState { FinalBattle };

    bool isTutorial = false;

    void Init() {}
    void InvokeHand() {}
    void Next(TutorialState) {}
    std::vector<const engine::Template*> GetCurrentAICharacter() const { return {}; }
};
