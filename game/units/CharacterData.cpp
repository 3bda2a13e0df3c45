#include "game/units/CharacterData.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/ui/CharacterUnlockUI.h"

namespace {
constexpr int kFirstLevel = 1;
}  // namespace

void CharacterData::ReloadData() {
    // Only a level within the table has stats; Load keeps the level there.
    if (level < kFirstLevel || level > static_cast<int>(upgradeData.size())) return;
    const UpgradeData& entry = upgradeData[static_cast<std::size_t>(level - 1)];
    defaultHealth = entry.upgradeHealth;
    defaultdamage = entry.upgradeDamage;
}

void CharacterData::Load() {
    const int highest = std::max(kFirstLevel, static_cast<int>(upgradeData.size()));
    level = PlayerPrefs::GetIntWithin(PrefKeys::UnitLevel(c_name), kFirstLevel, kFirstLevel, highest);
    ReloadData();
}

void CharacterData::LevelupData() {
    const int next = level + 1;
    if (next < kFirstLevel || next > static_cast<int>(upgradeData.size())) {
        engine::Log::Info("Max upgrade reached");
        return;
    }
    // The price, the new level and what the upgrade earns are stored together or not at all.
    const engine::PrefsBatch purchase = PlayerPrefs::Batch();
    const UpgradeData& entry = upgradeData[static_cast<std::size_t>(level)];
    Coins::SetCoins(-entry.upgradeCost);
    defaultHealth = entry.upgradeHealth;
    defaultdamage = entry.upgradeDamage;
    level = next;
    // Stored before anyone hears of it: a subscriber that reloads the levels from the store (the
    // upgrade panel does) would otherwise put the old level back if it ran before the roster's save.
    PlayerPrefs::SetInt(PrefKeys::UnitLevel(c_name), level);
    OnDataUpdated.Raise();
}

bool CharacterData::AddLevel(int /*value*/) {
    if (level >= static_cast<int>(upgradeData.size())) return false;
    ++level;
    ReloadData();
    return true;
}

bool CharacterData::SubLevel(int /*value*/) {
    if (level <= kFirstLevel) return false;
    // A level above the table drops to its top: 9 with three entries gives 3, not 8.
    level = std::clamp(level - 1, kFirstLevel, std::max(kFirstLevel, static_cast<int>(upgradeData.size())));
    ReloadData();
    return true;
}

bool CharacterData::IsLocked() {
    // Type 0 unlocks itself on the first query; for the others a missing key counts as locked.
    if (id == 0) PlayerPrefs::SetInt(LockKey(), 1);
    return PlayerPrefs::GetInt(LockKey(), 0) == 0;
}

void CharacterData::UnLock(engine::Scene& scene) {
    if (IsLocked()) {
        islock = true;
        if (CharacterUnlockUI* popup = scene.FindComponent<CharacterUnlockUI>(true)) {
            popup->Show(Portrait(scene.modelPictures()), c_name, std::to_string(defaultHealth),
                        std::to_string(defaultdamage), [this] { Callback(); });
        } else {
            // Without a popup nothing would ever dismiss it, and the merge waiting on it would hang.
            engine::Log::Warning("No unlock popup in the scene for {}", c_name);
            Callback();
        }
    }
    PlayerPrefs::SetInt(LockKey(), 1);
}

std::string CharacterData::Portrait(engine::ModelPictures& pictures) const {
    const std::size_t index = static_cast<std::size_t>(level - 1);
    return level >= kFirstLevel && index < portraitViews.size() ? pictures.PictureOf(portraitViews[index])
                                                                : characterSprite;
}

void CharacterData::ForeseePortraits(engine::ModelPictures& pictures) const {
    const auto current = static_cast<std::size_t>(std::max(level, kFirstLevel) - kFirstLevel);
    for (std::size_t index = current; index <= current + 1 && index < portraitViews.size(); ++index)
        pictures.PictureOf(portraitViews[index]);
}

void CharacterData::Callback() {
    islock = false;
}
