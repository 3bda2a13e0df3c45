#include "game/units/MatchData.h"

#include "game/units/FileSaveSystem.h"

void MatchData::Start() {
    CopyRoster();
}

CharacterData* MatchData::GetAIData(int id) {
    // A unit may be created before this component's first frame (in a level built at once).
    if (matchaOpponentData.empty()) CopyRoster();
    for (auto& data : matchaOpponentData) {
        if (data->id == id) return data.get();
    }
    return nullptr;
}

void MatchData::CopyRoster() {
    if (!matchaOpponentData.empty()) return;
    const FileSaveSystem* save = FileSaveSystem::Instance();
    if (!save) return;
    for (const CharacterData* data : save->characterDataList)
        matchaOpponentData.push_back(std::make_unique<CharacterData>(*data));
}
