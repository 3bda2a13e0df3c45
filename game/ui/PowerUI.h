#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/Text.h"

class PowerUIPanel;

// Uses added to a power's stored count when a level is reached.
struct UnlockPowerUp {
    int level = 0;  // 1-based level number
    int powerupToAdd = 0;
};

// One power-up button of the HUD: locked until its level, announced once by its unlock panel, then
// used from its stored count or, once that is spent, for coins. A click hands a completion callback
// to the power's action; the use is paid when the action calls it, once.
class PowerUI : public engine::Component {
public:
    using Completion = std::function<void()>;

    std::vector<UnlockPowerUp> unlockPowerUps;
    std::string powerName;  // also the stem of its three stored keys
    std::string title;      // what its panels call it
    std::string powerSprite;
    std::string instruction;
    engine::Ref<engine::Button> button;
    // Performs the power, then calls the callback; empty when nothing is bound.
    std::function<void(Completion)> powerAction;
    // The action has something to do now; a click while it has not does nothing. Empty: always.
    std::function<bool()> powerReady;
    engine::Ref<PowerUIPanel> powerPanel;
    engine::Ref<engine::PanelOpacity> canvasGroup;
    int unlockLevelNumber = 1;
    int powerCost = 0;
    int startPowerCount = 0;
    engine::Ref<engine::SceneObject> lockedObject;
    engine::Ref<engine::Text> powerunlockLevelText;
    engine::Ref<engine::SceneObject> unLockedObject;
    engine::Ref<engine::SceneObject> PowerCountParent;
    engine::Ref<engine::Text> powerCount;
    engine::Ref<engine::SceneObject> PowerBuyParent;
    engine::Ref<engine::Text> powerbuyAmount;
    engine::Ref<engine::SceneObject> Powerup_Unlock_Panel;
    engine::Ref<engine::SceneObject> Container;
    // Fades the unlock panel out as its card scales away; taps pass at once. May be empty: the panel
    // then hides at once.
    engine::Ref<engine::PanelOpacity> unlockPanelFade;
    // The unlock panel's button, the only thing that closes it: a stray tap on the dimmed world claims
    // nothing.
    engine::Ref<engine::Button> claimButton;
    bool UnlockStatus = false;

    // A use was paid: from the count, or for `price` coins (0 when paid by count).
    static inline engine::Event<const PowerUI&, bool, int> OnPowerUsed;

    static constexpr float kDimmed = 0.5f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kSwapSeconds = 0.25f;
    static constexpr float kPunch = 0.2f;
    static constexpr float kPunchSeconds = 0.2f;

    // The widgets a built button must have, by field name, that are still empty.
    std::vector<std::string> MissingReferences() const;

    void Init();
    void CheckUnlockPanel();
    void Open_ShowUnlockPanel();
    void CloseUnlockPanel();
    void OnClick();
    void CountDeductCallback();
    void CostDeductCallback();
    void UnlockButton();
    void Reset();

    bool UnlockPanelOpen() const;
    // Remaining uses: the stored count, startPowerCount while none is stored.
    int StoredCount() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ReadUnlockStatus() const;
    void HideUnlockPanel();
    void GrantDueUses(int levelNumber);
    void Punch(float by);
    void ReportUse() const;
    // The completion callback of use `use`: only the first call of the latest use pays.
    Completion Deduction(int use, void (PowerUI::*deduct)());

    int uses = 0;        // clicks that reached the action
    int pendingUse = 0;  // the use whose payment is still due; 0 for none
};
