#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "game/core/GenericSingletonClass.h"
#include "game/level/LevelSO.h"

class Gridcell;

// The scripted first level. The lesson itself comes with the tutorial work; until then no level
// is a tutorial and these calls do nothing.
class TutorialManager : public GenericSingletonClass<TutorialManager> {
public:
    // The events the game reports; the script advances on them.
    enum class TutorialState {
        Drag = 0,
        Placed = 1,
        Merged = 2,
        AIPlaced = 3,
        AIMerged = 4,
        Complete = 5,
        FinalBattle = 6
    };

    bool isTutorial = false;
    engine::Ref<engine::Image> handImage;                     // the pointing hand
    std::vector<engine::Ref<Gridcell>> highlightedGridcell;  // the cells lit for the current step

    void Init() {}
    void InvokeHand() {}
    void Hide() {}
    void Next(TutorialState) {}
    std::vector<const engine::Template*> GetCurrentAICharacter() const { return {}; }
    const engine::Template* GetCurrentAIBlockSystem() const { return nullptr; }
    PlacementType GetCurrentPlacement() const { return PlacementType::Any; }
    void PreCharacterIndexIncrement() {}
    const engine::Template* GetCurrentBlockSystem() const { return nullptr; }
    std::vector<const engine::Template*> GetCurrentCharacter() const { return {}; }
};
