/*
 * Opens and closes the upgrade popup with a scaling tween and keeps its cards and wallet label in
 * step with the saved character data. Show and Hide share one tween handle, and each kills the
 * running tween before starting its own. Load runs at every opening and whenever the character
 * data announces a change, even while the popup is hidden.
 */
#include "game/ui/UpgradePanel.h"

#include "engine/tween/Tweens.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/LevelStartEvents.h"
#include "game/ui/CharacterCard.h"
#include "game/units/CharacterData.h"
#include "game/units/FileSaveSystem.h"

void UpgradePanel::OnEnable() {
    dataUpdated = CharacterData::OnDataUpdated.Subscribe(*this, [this] { Load(); });
    // Whoever starts a level, the board is not covered by the panel.
    levelStarting = LevelStartEvents::Starting.Subscribe(*this, [this] {
        // Killed first so that no tween goes on scaling a hidden popup; Show sets its own starting
        // scale next time.
        scaling.Kill();
        if (auto* root = panel.Get()) root->SetActive(false);
    });
}

void UpgradePanel::OnDisable() {
    CharacterData::OnDataUpdated.Unsubscribe(dataUpdated);
    LevelStartEvents::Starting.Unsubscribe(levelStarting);
}

void UpgradePanel::Show() {
    auto* root = panel.Get();
    auto* body = holder.Get();
    if (!root || !body) return;
    root->SetActive(true);
    // A close still running would otherwise finish and deactivate the popup that has just been
    // opened.
    scaling.Kill();
    body->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Ref<engine::RectTransform> content = scrollContent;
    // The list opens at its first card, wherever it was left.
    scaling = engine::Tweens::ScaleTo(body->transform(), 1.0f, kOpenTime)
                  .SetEase(engine::Ease::OutBack)
                  .OnUpdate([content] {
                      if (auto* rect = content.Get()) rect->anchoredPosition = glm::vec2(0.0f);
                  });
    Load();
}

void UpgradePanel::Hide() {
    auto* body = holder.Get();
    if (!body) return;
    scaling.Kill();
    // A close during the opening jumps to full size first, so it always shrinks from 1.
    body->transform().SetLocalScale(glm::vec3(1.0f));
    engine::Ref<engine::SceneObject> root = panel;
    scaling = engine::Tweens::ScaleTo(body->transform(), 0.0f, kCloseTime)
                  .SetEase(engine::Ease::InBack)
                  .OnComplete([root] {
                      if (auto* r = root.Get()) r->SetActive(false);
                  });
}

void UpgradePanel::Load() {
    // The first type's lock is written on every look at it: one write to the save, not one per card.
    const engine::PrefsBatch refresh = PlayerPrefs::Batch();
    // Levels are reloaded before the cards refresh, so that the cards draw from current data.
    if (auto* roster = FileSaveSystem::Instance()) roster->LoadCharacterData();
    if (auto* wallet = walletText.Get()) wallet->text = std::to_string(Coins::GetCoin());
    for (const auto& card : characterUpradeCards) {
        if (auto* c = card.Get()) c->Refresh();
    }
}

// Still true during the closing animation, as the root is deactivated only when that ends.
bool UpgradePanel::IsOpen() const {
    const auto* root = panel.Get();
    return root && root->ActiveSelf();
}

CharacterCard* UpgradePanel::CardOf(const CharacterData& type) const {
    for (const auto& card : characterUpradeCards) {
        // Matches by address, so a copy of the same character data finds no card.
        if (auto* c = card.Get(); c && c->data == &type) return c;
    }
    return nullptr;
}

// Checks in a fixed order and stops at the first gap; the card list is not covered.
std::string UpgradePanel::MissingWidget() const {
    if (!panel) return "panel";
    if (!holder) return "holder";
    if (!scrollContent) return "scrollContent";
    if (!scrollRect) return "scrollRect";
    if (!closeButton) return "closeButton";
    if (!walletText) return "walletText";
    return {};
}
