#pragma once

#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterData;

// One unit type's card on the upgrade panel: its name and portrait, its progress through the upgrade
// table, the health and damage the next level gives, and the button that buys that level.
class CharacterCard : public engine::Component {
public:
    CharacterData* data = nullptr;  // the roster's asset, owned by the content
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Text> damageText;
    engine::Ref<engine::Text> statsCaption;  // whose stats the two labels show
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Text> upgradeCostText;
    engine::Ref<engine::SceneObject> lockObject;
    std::vector<engine::Ref<engine::ParticleEffect>> upgradeParticles;

    // The upgrade button's action: buys the next level, then plays the particles. A card that cannot be
    // bought now (locked, at its highest level, or short of coins since it was filled) buys nothing.
    void CallUpgrade();
    // Fills the card for a next level of this price and these stats.
    void SetData(int upgradeCost, int health, int damage, bool locked);
    // Refreshes the whole card from its type's level, the wallet and the lock.
    void Refresh();

    // Whether the wallet and the lock let the next level be bought.
    bool CanBuy() const;
    // The price as the button shows it: below 1000 as it is, from there in thousands with one decimal
    // and a "K" ("1.5K"), with a point whatever the locale.
    static std::string PriceText(int cost);
    // The progress text and the bar's fill for level (1-based) of a table of `levels` entries; a table
    // of one level is complete, so its bar is full.
    static std::string ProgressText(int level, int levels);
    static float ProgressFill(int level, int levels);

    static constexpr const char* kMaxedText = "MAX";
    static constexpr const char* kNextLevelCaption = "NEXT LEVEL";
    static constexpr const char* kTopLevelCaption = "MAX LEVEL";

private:
    // A stat label's running count and the number it heads for.
    struct StatTween {
        engine::Tween tween;
        std::string target;
    };

    void ShowPortrait(bool locked);
    static void TweenNumber(const engine::Ref<engine::Text>& label, StatTween& running, int value);

    StatTween healthTween;
    StatTween damageTween;
};
