#pragma once

#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "game/core/GenericSingletonClass.h"

class CharacterData;

// Owns the roster at run time: loads every type's level from the preference store before the
// first frame and stores them all again whenever a type's data changes.
class FileSaveSystem : public GenericSingletonClass<FileSaveSystem> {
public:
    // The roster interchange records, for authoring tools; the game never reads or writes them.
    struct UpgradeDataJson {
        int upgradeCost = 0;
        int upgradeHealth = 0;
        int upgradeDamage = 0;
    };
    struct CharacterDataJson {
        int id = 0;
        int mergeCountRequired = 0;
        int level = 1;
        int defaultHealth = 0;
        int damage = 0;
        float chaseSpeed = 0.0f;
        float shootingRange = 0.0f;
        float attackDelay = 0.0f;
        std::vector<UpgradeDataJson> upgradeData;
    };
    struct CharacterDataList {
        std::vector<CharacterDataJson> characters;
    };

    static constexpr std::string_view filePath = "characterData.json";

    std::vector<CharacterData*> characterDataList;  // the content's roster, in order

    void LoadCharacterData();
    void SaveCharacterData();
    CharacterData* GetCharacterDataById(int id) const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::EventToken dataUpdated;
};
