#include "game/ui/CharacterCard.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/core/Coins.h"
#include "game/units/CharacterData.h"

namespace {

constexpr float kStatTweenTime = 1.0f;
constexpr int kThousand = 1000;
// A locked type is seen as a dark figure behind its lock.
constexpr glm::vec4 kLockedPortrait{0.18f, 0.2f, 0.24f, 1.0f};

// The level's table entry, whose price and stats buying it gives.
const CharacterData::UpgradeData* NextEntry(const CharacterData& data) {
    const std::size_t next = static_cast<std::size_t>(data.level);
    return data.level >= 1 && next < data.upgradeData.size() ? &data.upgradeData[next] : nullptr;
}

}  // namespace

std::string CharacterCard::PriceText(int cost) {
    if (cost < kThousand) return std::to_string(cost);
    // In tenths of a thousand, rounded half up, by integers: no locale can turn the point into a comma.
    const std::int64_t tenths = (static_cast<std::int64_t>(cost) + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "K";
}

std::string CharacterCard::ProgressText(int level, int levels) {
    return std::to_string(level - 1) + "/" + std::to_string(levels - 1);
}

float CharacterCard::ProgressFill(int level, int levels) {
    if (levels <= 1) return 1.0f;
    return static_cast<float>(level - 1) / static_cast<float>(levels - 1);
}

bool CharacterCard::CanBuy() const {
    if (!data) return false;
    const CharacterData::UpgradeData* next = NextEntry(*data);
    return next && !data->IsLocked() && Coins::GetCoin() >= next->upgradeCost;
}

void CharacterCard::CallUpgrade() {
    if (!data) return;
    // The button is only as fresh as the last refresh: coins spent elsewhere since, or a tap that
    // reached a locked card, must not buy (the wallet would be charged past what it holds).
    if (!CanBuy()) {
        engine::Log::Info("{} cannot be upgraded now", data->c_name);
        Refresh();
        return;
    }
    data->LevelupData();
    for (const auto& effect : upgradeParticles) {
        if (auto* e = effect.Get()) e->Play();
    }
    AudioManager::PlayNamed(SoundNames::Unlock);
}

void CharacterCard::SetData(int upgradeCost, int health, int damage, bool locked) {
    if (auto* lock = lockObject.Get()) lock->SetActive(locked);
    // The lock's own test: a locked type cannot be bought whatever the wallet holds.
    if (auto* button = upgradeButton.Get()) button->interactable = !locked && Coins::GetCoin() >= upgradeCost;
    TweenNumber(healthText, healthTween, health);
    TweenNumber(damageText, damageTween, damage);
    if (auto* cost = upgradeCostText.Get()) cost->text = PriceText(upgradeCost);
}

void CharacterCard::TweenNumber(const engine::Ref<engine::Text>& label, StatTween& running, int value) {
    auto* text = label.Get();
    if (!text) return;
    std::string target = std::to_string(value);
    // A refresh that changes nothing leaves a count on its way alone rather than start it again.
    if (running.tween.IsActive() && running.target == target) return;
    running.tween.Kill();
    if (text->text != target) running.tween = engine::Tweens::TextTo(*text, target, kStatTweenTime);
    running.target = std::move(target);
}

void CharacterCard::Refresh() {
    if (!data) return;
    const int levels = static_cast<int>(data->upgradeData.size());
    const int level = data->level;
    const bool locked = data->IsLocked();
    const CharacterData::UpgradeData* next = NextEntry(*data);
    if (auto* caption = statsCaption.Get()) caption->text = next ? kNextLevelCaption : kTopLevelCaption;
    if (next) {
        SetData(next->upgradeCost, next->upgradeHealth, next->upgradeDamage, locked);
    } else {
        // At the top of the table there is nothing to buy: the card shows what the type has.
        if (auto* button = upgradeButton.Get()) button->interactable = false;
        if (auto* lock = lockObject.Get()) lock->SetActive(locked);
        TweenNumber(healthText, healthTween, data->defaultHealth);
        TweenNumber(damageText, damageTween, data->defaultdamage);
        if (auto* cost = upgradeCostText.Get()) cost->text = kMaxedText;
    }
    if (auto* name = nameText.Get()) name->text = data->c_name;
    ShowPortrait(locked);
    if (auto* bar = progressBar.Get()) bar->fillAmount = ProgressFill(level, levels);
    if (auto* progress = progressText.Get()) progress->text = ProgressText(level, levels);
}

void CharacterCard::ShowPortrait(bool locked) {
    auto* image = characterImage.Get();
    if (!image) return;
    image->sprite = data->Portrait(scene().modelPictures());
    image->color = locked ? kLockedPortrait : glm::vec4(1.0f);
}
