/*
 * Loads the roster's levels once at start and, while enabled, writes them back whenever a bought
 * level raises OnDataUpdated.
 */
#include "game/units/FileSaveSystem.h"

#include <algorithm>

#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/units/CharacterData.h"

void FileSaveSystem::OnEnable() {
    dataUpdated = CharacterData::OnDataUpdated.Subscribe(*this, [this] { SaveCharacterData(); });
}

void FileSaveSystem::Start() {
    LoadCharacterData();
}

void FileSaveSystem::OnDisable() {
    CharacterData::OnDataUpdated.Unsubscribe(dataUpdated);
}

void FileSaveSystem::LoadCharacterData() {
    // Load also resets each type's default stats from its upgrade table, so a level changed only
    // in memory is lost here.
    for (CharacterData* data : characterDataList) data->Load();
}

void FileSaveSystem::SaveCharacterData() {
    // Every type's level, not only the one that changed.
    for (const CharacterData* data : characterDataList)
        PlayerPrefs::SetInt(PrefKeys::UnitLevel(data->c_name), data->level);
}

CharacterData* FileSaveSystem::GetCharacterDataById(int id) const {
    // The first match wins if ids repeat; an unknown id gives null, which callers must handle.
    const auto it = std::find_if(characterDataList.begin(), characterDataList.end(),
                                 [id](const CharacterData* data) { return data->id == id; });
    return it == characterDataList.end() ? nullptr : *it;
}
