/*
 * Keeps one power button in step with the saved level, unlock flag, use count and coin balance.
 * Init rebuilds the button from those values at start, on coin updates while enabled, and after a
 * completed use. A click opens the info panel and hands powerAction a callback bound to either the
 * count or the coin deduction; nothing is charged before that callback runs. The unlock flag is
 * stored when the unlock panel is claimed, or by Init once the level is past the unlocking one.
 */
#include "game/ui/PowerUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/EventManagerPellam.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"
#include "game/level/GridManager.h"
#include "game/ui/PowerUIPanel.h"

namespace {

// A stored count past this is a damaged save.
constexpr int kMaxStoredCount = 99999;

// The level being played or offered, 1-based.
int LevelNumber() {
    return Saturating::Add(SavedProgress::LevelIndex(), 1);
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* l = label.Get()) l->text = std::move(text);
}

}  // namespace

// unlockPanelFade is not listed because the button works without it.
std::vector<std::string> PowerUI::MissingReferences() const {
    std::vector<std::string> missing;
    const auto need = [&missing](bool present, const char* name) {
        if (!present) missing.emplace_back(name);
    };
    need(!!button, "button");
    need(!!powerPanel, "powerPanel");
    need(!!canvasGroup, "canvasGroup");
    need(!!lockedObject, "lockedObject");
    need(!!powerunlockLevelText, "powerunlockLevelText");
    need(!!unLockedObject, "unLockedObject");
    need(!!PowerCountParent, "PowerCountParent");
    need(!!powerCount, "powerCount");
    need(!!PowerBuyParent, "PowerBuyParent");
    need(!!powerbuyAmount, "powerbuyAmount");
    need(!!Powerup_Unlock_Panel, "Powerup_Unlock_Panel");
    need(!!Container, "Container");
    need(!!claimButton, "claimButton");
    return missing;
}

void PowerUI::Start() {
    // Must come before Init, which decides between locked and unlocked from this member and not
    // from the stored flag.
    UnlockStatus = ReadUnlockStatus();
    Init();
    if (auto* b = button.Get()) b->AddListener([this] { OnClick(); });
    if (auto* claim = claimButton.Get()) claim->AddListener([this] { CloseUnlockPanel(); });
}

void PowerUI::OnEnable() {
    // The value passed with the event is ignored: UnlockButton reads the wallet itself.
    Coins::OnCoinUpdated.Subscribe(*this, [this](int) { Init(); });
}

void PowerUI::OnDisable() {
    Coins::OnCoinUpdated.UnsubscribeAll(*this);
}

bool PowerUI::ReadUnlockStatus() const {
    return PlayerPrefs::GetInt(PrefKeys::PowerUnlockShown(powerName), 0) != 0;
}

int PowerUI::StoredCount() const {
    return PlayerPrefs::GetIntWithin(PrefKeys::PowerCount(powerName), startPowerCount, 0, kMaxStoredCount);
}

// ---- button state ----

void PowerUI::Init() {
    // Hides all four groups, so the paths below only show what applies. It also closes the info
    // panel, so any Init does.
    Reset();
    const int level = LevelNumber();
    // A player past the announcing level (a save from before the power existed, a level skipped)
    // would otherwise find the power locked for good.
    if (level > unlockLevelNumber && !UnlockStatus) {
        UnlockStatus = true;
        // Stored too, because CheckUnlockPanel rereads the flag from the preferences.
        PlayerPrefs::SetInt(PrefKeys::PowerUnlockShown(powerName), 1);
    }
    // With unlockLevelNumber 5 and the flag unset, level 4 reads "Lvl 5" and level 5 reads
    // "Claim"; at level 6 the flag has just been set above, so the button unlocks.
    if (level < unlockLevelNumber || !UnlockStatus) {
        Show(lockedObject, true);
        SetText(powerunlockLevelText,
                level == unlockLevelNumber ? std::string("Claim") : fmt::format("Lvl {}", unlockLevelNumber));
        return;
    }
    // Granted first, so that the count shown by UnlockButton includes the new uses.
    GrantDueUses(level);
    UnlockButton();
}

void PowerUI::GrantDueUses(int levelNumber) {
    const std::string claimed = PrefKeys::PowerRewardClaimed(powerName);
    for (const UnlockPowerUp& grant : unlockPowerUps) {
        // Init comes through here on every unlocked refresh; the stored claimed flag keeps a grant
        // from being added again.
        if (grant.level != levelNumber || PlayerPrefs::GetInt(claimed, 0) != 0) continue;
        const engine::PrefsBatch together = PlayerPrefs::Batch();
        PlayerPrefs::SetInt(claimed, 1);
        // StoredCount falls back to startPowerCount, so the first write includes it: a start count
        // of 2 and a grant of 3 store 5.
        PlayerPrefs::SetInt(PrefKeys::PowerCount(powerName),
                            Saturating::Add(StoredCount(), grant.powerupToAdd));
    }
}

// Hides nothing, so it relies on an earlier Reset. CloseUnlockPanel can call it directly because
// the locked state leaves the count and price groups hidden.
void PowerUI::UnlockButton() {
    Show(unLockedObject, true);
    const int count = StoredCount();
    if (count <= 0) {
        Show(PowerBuyParent, true);
        SetText(powerbuyAmount, std::to_string(powerCost));
        // A balance equal to the price is enough, as in OnClick: at a price of 100, 99 coins dim
        // the button and 100 do not.
        if (auto* group = canvasGroup.Get()) group->alpha = Coins::GetCoin() < powerCost ? kDimmed : 1.0f;
        return;
    }
    Show(PowerCountParent, true);
    SetText(powerCount, std::to_string(count));
    // Uses in hand are never shown as unaffordable.
    if (auto* group = canvasGroup.Get()) group->alpha = 1.0f;
}

void PowerUI::Reset() {
    Show(lockedObject, false);
    Show(unLockedObject, false);
    Show(PowerCountParent, false);
    Show(PowerBuyParent, false);
    if (auto* panel = powerPanel.Get()) panel->Close();
}

// ---- unlock panel ----

void PowerUI::CheckUnlockPanel() {
    UnlockStatus = ReadUnlockStatus();
    // Only the exact unlock level announces the power; past it, Init sets the flag without a
    // panel.
    if (LevelNumber() == unlockLevelNumber && !UnlockStatus) Open_ShowUnlockPanel();
}

void PowerUI::Open_ShowUnlockPanel() {
    if (GridManager* grid = GridManager::Instance()) grid->canTap = false;
    if (auto* fade = unlockPanelFade.Get()) {
        // A fade-out left from an earlier close would otherwise finish later and hide the panel
        // just opened.
        engine::Tweens::Kill(*fade);
        fade->alpha = 1.0f;
        fade->blocksRaycasts = true;
    }
    Show(Powerup_Unlock_Panel, true);
    if (auto* content = Container.Get()) {
        engine::Tweens::Kill(*content);
        content->transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::ScaleTo(content->transform(), 1.0f, kPanelSeconds).SetEase(engine::Ease::OutBack);
    }
}

void PowerUI::CloseUnlockPanel() {
    // Drops a second claim tap during the fade-out, when the panel already counts as closed.
    if (!UnlockPanelOpen()) return;
    UnlockStatus = true;
    PlayerPrefs::SetInt(PrefKeys::PowerUnlockShown(powerName), 1);
    if (auto* content = Container.Get()) {
        engine::Tweens::Kill(*content);
        engine::Tweens::ScaleTo(content->transform(), 0.0f, kPanelSeconds).SetEase(engine::Ease::InBack);
    }
    // Shrunk before UnlockButton activates it, so that it does not appear at full size over the
    // lock; the lock's completion below grows it back to 1.
    if (auto* unlocked = unLockedObject.Get()) unlocked->transform().SetLocalScale(glm::vec3(0.0f));
    UnlockButton();
    if (auto* locked = lockedObject.Get()) {
        const engine::Ref<engine::SceneObject> lock(locked);
        const engine::Ref<engine::SceneObject> icon = unLockedObject;
        engine::Tweens::ScaleTo(locked->transform(), 0.0f, kSwapSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([lock, icon] {
                // The lock is put back as it was, out of sight: the next Init decides whether it shows.
                if (auto* gone = lock.Get()) {
                    gone->SetActive(false);
                    gone->transform().SetLocalScale(glm::vec3(1.0f));
                }
                if (auto* shown = icon.Get())
                    engine::Tweens::ScaleTo(shown->transform(), 1.0f, kSwapSeconds)
                        .SetEase(engine::Ease::OutBack);
            });
    }
    if (GridManager* grid = GridManager::Instance()) grid->canTap = true;
    HideUnlockPanel();
}

void PowerUI::HideUnlockPanel() {
    auto* fade = unlockPanelFade.Get();
    if (!fade) {
        Show(Powerup_Unlock_Panel, false);
        return;
    }
    // Cleared before the fade starts, so that UnlockPanelOpen turns false now and not half a
    // second later.
    fade->blocksRaycasts = false;
    const engine::Ref<engine::SceneObject> panel = Powerup_Unlock_Panel;
    const engine::Ref<engine::PanelOpacity> faded(fade);
    engine::Tweens::FadeTo(*fade, 0.0f, kPanelSeconds).OnComplete([panel, faded] {
        Show(panel, false);
        if (auto* f = faded.Get()) {
            // Restored only once the panel is inactive, leaving it opaque for its next showing.
            f->alpha = 1.0f;
            f->blocksRaycasts = true;
        }
    });
}

bool PowerUI::UnlockPanelOpen() const {
    const auto* panel = Powerup_Unlock_Panel.Get();
    const auto* fade = unlockPanelFade.Get();
    // A panel fading out is still active but no longer blocks raycasts, so it counts as closed;
    // without a fade the active state alone decides.
    return panel && panel->ActiveSelf() && (!fade || fade->blocksRaycasts);
}

// ---- use ----

void PowerUI::OnClick() {
    const GridManager* grid = GridManager::Instance();
    if (grid && (grid->onUsingPowerState || grid->activeRoutine > 0)) return;
    // Before its level, and in its "Claim" state, the power is not the player's yet.
    if (LevelNumber() < unlockLevelNumber || !UnlockStatus || UnlockPanelOpen()) return;
    if (powerReady && !powerReady()) return;
    if (auto* b = button.Get()) {
        // Ends a punch still running from the last click, so that quick clicks do not build on a
        // half-changed scale.
        engine::Tweens::Kill(b->object());
        b->transform().SetLocalScale(glm::vec3(1.0f));
    }
    // The way of paying is fixed at the click: a use begun for coins stays one even if the stored
    // count rises before the action completes.
    void (PowerUI::*deduct)() = &PowerUI::CountDeductCallback;
    if (StoredCount() <= 0) {
        if (Coins::GetCoin() < powerCost) return;
        if (auto* panel = powerPanel.Get()) panel->Open(instruction, powerSprite, title);
        // The sign tells the two payments apart: +0.2 for coins, -0.2 for a stored use.
        Punch(kPunch);
        deduct = &PowerUI::CostDeductCallback;
    } else {
        Punch(-kPunch);
        if (auto* panel = powerPanel.Get()) panel->Open(instruction, powerSprite, title);
    }
    // Set before the action runs, as it may call back at once. A newer click replaces an unpaid
    // use: after use 4 starts, the callback of use 3 pays nothing.
    pendingUse = ++uses;
    if (powerAction) powerAction(Deduction(pendingUse, deduct));
}

PowerUI::Completion PowerUI::Deduction(int use, void (PowerUI::*deduct)()) {
    const engine::Ref<PowerUI> self(this);
    return [self, use, deduct] {
        PowerUI* power = self.Get();
        // Also true when the button is gone or a newer click has taken over.
        if (!power || power->pendingUse != use) {
            engine::Log::Warning("a power-up reported a use twice; it is paid once");
            return;
        }
        // Cleared before paying, so that a repeated call made from within the payment finds
        // nothing due. Use numbers start at 1, so 0 matches none.
        power->pendingUse = 0;
        (power->*deduct)();
    };
}

void PowerUI::Punch(float by) {
    if (auto* b = button.Get())
        engine::Tweens::PunchScale(b->transform(), glm::vec3(by), kPunchSeconds, 10, 1.0f);
}

void PowerUI::ReportUse() const {
    const GridManager* grid = GridManager::Instance();
    if (EventManagerPellam* events = EventManagerPellam::Instance())
        events->PowerUpUsed(grid ? grid->gameData.get() : nullptr, powerName);
}

void PowerUI::CountDeductCallback() {
    ReportUse();
    // The first use stores a count even if none was stored: a startPowerCount of 3 becomes a
    // stored 2, which applies from then on.
    PlayerPrefs::SetInt(PrefKeys::PowerCount(powerName), std::max(StoredCount() - 1, 0));
    Init();
    // Raised last, so that listeners find the count stored and the button redrawn.
    OnPowerUsed.Raise(*this, false, 0);
}

void PowerUI::CostDeductCallback() {
    // The price is taken only if it can still be paid: the wallet never goes into debt.
    if (Coins::GetCoin() < powerCost) {
        engine::Log::Warning("power-up '{}': the balance {} no longer covers its price {}; it is not charged",
                             powerName, Coins::GetCoin(), powerCost);
        // Nothing was paid, so there is no report or event, but the info panel must still close
        // and the button be redrawn for the lower balance.
        Init();
        return;
    }
    ReportUse();
    // Takes a change, not a new balance.
    Coins::SetCoins(-powerCost);
    Init();
    OnPowerUsed.Raise(*this, true, powerCost);
}
