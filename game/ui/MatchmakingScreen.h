#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MatchmakingCardUI;

// The staged screen between the map and a level: the player's panel, then the generated opponent's,
// a "VS" flash, and the level started behind it as the screen parts.
class MatchmakingScreen : public engine::Component {
public:
    // The stages, in seconds from Open.
    static constexpr float kOpponentFound = 2.0f;
    static constexpr float kVersus = 2.2f;
    static constexpr float kLevelStart = 4.2f;
    static constexpr float kHidden = 5.0f;

    engine::Ref<engine::Image> firstBG;
    engine::Ref<engine::RectTransform> secondBGTransform;
    engine::Ref<engine::Image> secondBGup;
    engine::Ref<engine::Image> secondBGDown;
    engine::Ref<engine::RectTransform> playerData;
    std::vector<engine::Ref<MatchmakingCardUI>> playerCharacteerCards;  // roster order
    engine::Ref<engine::Text> playername;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> playerTrophy;
    engine::Ref<engine::RectTransform> opponentData;
    std::vector<engine::Ref<MatchmakingCardUI>> opponentCharacteerCards;  // roster order
    engine::Ref<engine::Text> opponentname;
    engine::Ref<engine::Text> opponentName;
    engine::Ref<engine::Text> opponentTrophy;
    engine::Ref<engine::Image> vsImage;
    engine::Ref<engine::PanelOpacity> vsFade;  // fades the flash with its lettering
    // Pulse on the first backdrop while the rival is searched for.
    std::vector<engine::Ref<engine::Image>> searchingDots;

    void Open();
    void Reset();
    void Hide();
    bool IsOpen() const;

    // Names the first reference the builder left empty; empty when all are there.
    std::string MissingWidget() const;

private:
    engine::Routine Presentation();
    void ShowPlayer();
    void ShowOpponent();
    void ShowVersus();
    void Part();
    void PulseSearchingDots(bool pulsing);

    engine::RoutineHandle presentation;
};
