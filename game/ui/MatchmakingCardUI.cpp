/*
 * Fills one unit card from a character's data, hiding it when the unit is locked.
 */
#include "game/ui/MatchmakingCardUI.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/units/CharacterData.h"

void MatchmakingCardUI::Init(int id, CharacterData& cd) {
    object().SetActive(!cd.IsLocked());
    // Levels count from 1 and rows from 0: level 3 reads row 2. Outside the table the old picture
    // stays.
    const int row = cd.level - 1;
    const bool sideKnown = id == 0 || id == 1;
    if (auto* image = characterImage.Get();
        image && sideKnown && row >= 0 && row < static_cast<int>(cd.upgradeData.size()))
        image->sprite =
            cd.upgradeData[static_cast<std::size_t>(row)].characterSprites[static_cast<std::size_t>(id)];
    if (auto* label = characterLevelNum.Get()) label->text = std::to_string(cd.level);
}
