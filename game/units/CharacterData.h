#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Template.h"
#include "engine/ui/ModelPictures.h"
#include "game/core/PrefKeys.h"
#include "game/units/UnitKind.h"

namespace engine {
class Scene;
}  // namespace engine

// One unit type: its template, stats, upgrade table and lock state. Shared by every unit of the
// type on the player's side; the opponent fights with copies (see MatchData).
class CharacterData {
public:
    struct UpgradeData {
        int upgradeCost = 0;
        int upgradeHealth = 0;
        int upgradeDamage = 0;
        std::array<std::string, 2> characterSprites;  // picture per side at this level
    };

    const engine::Template* Character = nullptr;
    int mergeCountRequired = 0;
    int id = 0;
    std::string c_name;
    std::string characterSprite;
    int defeatReward = 0;
    int level = 1;
    int defaultHealth = 0;
    int defaultdamage = 0;
    float chaseSpeed = 0.0f;
    float shootingRange = 0.0f;
    float AttackDelay = 1.0f;
    std::vector<UpgradeData> upgradeData;
    bool islock = false;
    // Authored with the unit template: the type's model at each upgrade level, rendered as its
    // portrait. characterSprite stands in for a level without one.
    std::vector<engine::ModelPictures::View> portraitViews;

    // Authored for the unit template and its navigation agent.
    UnitKind kind = UnitKind::Soldier;
    float agentRadius = 0.35f;
    float agentAcceleration = 20.0f;

    // A level was bought.
    static inline engine::Event<> OnDataUpdated;

    void ReloadData();
    void Load();
    void LevelupData();
    bool AddLevel(int value);
    bool SubLevel(int value);
    bool IsLocked();
    // Shows the unlock popup of the scene the merge happened in.
    void UnLock(engine::Scene& scene);
    void Callback();
    // The picture id of the type's portrait at its current level.
    std::string Portrait(engine::ModelPictures& pictures) const;
    // Asks for the portraits at the current level and the next (the ones an upgrade shows), so that a
    // client can render them before a screen shows them.
    void ForeseePortraits(engine::ModelPictures& pictures) const;

private:
    // The preference key of the lock state.
    std::string LockKey() const { return PrefKeys::UnitLock(c_name); }
};
