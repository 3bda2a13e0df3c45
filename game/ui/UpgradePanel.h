#pragma once

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

class CharacterCard;
class CharacterData;

// The popup between levels where coins buy unit upgrades: a card per unit type in a scroll view.
// It sits on an object that stays active, so it hears every purchase while `panel` is hidden.
// Reached from the map (MapCanvas::upgradePanel, opened by MapCanvas::upgradeButton); a lesson that
// walks through a purchase finds a card's buy button as characterUpradeCards[i]->upgradeButton (or
// CardOf(type)), the close button as closeButton and the list as scrollRect.
class UpgradePanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;   // the popup's root, shown and hidden
    engine::Ref<engine::SceneObject> holder;  // the popup's body, scaled in and out
    std::vector<engine::Ref<CharacterCard>> characterUpradeCards;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<engine::ScrollView> scrollRect;  // the cards' scroll view
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> walletText;  // the balance the prices are weighed against

    void Show();
    void Hide();
    // Reloads every type's level from the store and refreshes every card.
    void Load();

    bool IsOpen() const;
    // The card of a unit type; null when the panel has none.
    CharacterCard* CardOf(const CharacterData& type) const;
    // Names the first reference the builder left empty; empty when all are there.
    std::string MissingWidget() const;

    static constexpr float kOpenTime = 0.15f;
    static constexpr float kCloseTime = 0.15f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken dataUpdated;
    engine::EventToken levelStarting;
    engine::Tween scaling;  // a new open or close replaces the running one
};
