#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GenericSingletonClass.h"

class MapPoints;
class MatchmakingScreen;
class UpgradePanel;

// The level map between levels: a strip of seven level points that scrolls a page on every six
// levels, the current point with its glow and battle button, and a coin counter that replays the
// coins of the level just finished. Points authored past the seventh show the next page's levels,
// always upcoming.
class MapCanvas : public GenericSingletonClass<MapCanvas> {
public:
    static constexpr int kPagePoints = 7;

    // Coins of the result just shown, replayed by the map.
    static inline int WonCoins = 0;

    engine::Ref<engine::RectTransform> scrollObject;
    std::vector<engine::Ref<engine::RectTransform>> mapPointsTransform;  // authored places, in order
    std::vector<engine::Ref<MapPoints>> mapPoints;                       // built at start, same order
    engine::Ref<engine::Text> battleText;                                // its parent is the battle button
    engine::Template mapPointTemplate;
    engine::Ref<engine::SceneObject> MapPointParent;
    engine::Ref<engine::Text> coinText;
    float ScrollOffset = 0.0f;
    int currentLevel = -1;
    engine::Ref<engine::SceneObject> glow;
    engine::Ref<engine::Button> leaderboardbutton;
    engine::Ref<engine::Button> leaderboardclosebutton;
    engine::Ref<engine::Button> upgradeButton;  // opens the upgrade panel
    engine::Ref<engine::SceneObject> coinImage;
    int oldRank = 9999;
    engine::Template coinModel;  // flown over the screens (see CoinFlight)
    glm::vec2 startpos{0.0f};
    glm::vec2 battleButtonOffset{0.0f};  // from the current point, authored
    engine::Ref<MatchmakingScreen> matchmaking;
    engine::Ref<UpgradePanel> upgradePanel;

    // The point slot of stored level index `level`: 0 for the very first level, then 1 to 6 round
    // the page, the last level of a page being the first point of the next.
    static int Slot(int level);
    // The level number (1-based) point p shows while stored level index `level` is the current one.
    static int PointLevelNumber(int level, int p);

    void Initialise();
    void Init();
    void MoveMapForce();
    void MoveMap();
    void ReInit();
    void OnButtonClicked();
    void UPdateOldRank();
    // The upgrade button's action.
    void OpenUpgrades();

    // The map panel, child 0 of this object.
    engine::SceneObject* Panel() const;
    // Names the first reference the builder left empty; empty when all are there.
    std::string MissingWidget() const;

    // The battle button, parent of battleText.
    engine::SceneObject* BattleButton() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float TargetScrollY(int slot);
    void PlaceCurrentPoint(MapPoints& point);
    void ShowPanel(bool shown);
    engine::Routine AdvanceRoutine();
    engine::Routine CoinShower();
    void LaunchCoin(int i);

    engine::EventToken levelStarting;
    engine::EventToken upgradeBought;
};
