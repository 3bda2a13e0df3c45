/*
 * Fills one leaderboard row through references that are each tested, so a row lacking a part still
 * shows the rest. Initialize puts the default colours back before it writes the content, so a
 * caller that wants a highlighted row sets its colours after Initialize.
 */
#include "game/ui/leaderboard/Item.h"

#include <string>

namespace Quillsend::FakeLeaderboard {

void Item::Initialize(const PlayerInfo& playerInfo, int rank, int tc) {
    if (auto* flag = icon.Get()) flag->color = glm::vec4(1.0f);
    SetTextColor(textColor);
    SetPlayerInfo(playerInfo);
    SetRank(rank);
    if (auto* trophies = trophyCount.Get()) trophies->text = std::to_string(tc);
}

void Item::SetPlayerInfo(const PlayerInfo& playerInfo) {
    if (auto* flag = icon.Get()) flag->sprite = playerInfo.Country;
    if (auto* name = username.Get()) name->text = playerInfo.Username;
}

void Item::SetRank(int rank) {
    // The quiet form stops a count still running on this row, which would otherwise overwrite the
    // rank.
    if (auto* counter = placeCounter.Get()) counter->SetCountQuiet(rank);
}

void Item::SetTextColor(glm::vec4 color) {
    if (auto* counter = placeCounter.Get()) {
        if (auto* place = counter->label.Get()) place->color = color;
    }
    if (auto* name = username.Get()) name->color = color;
}

void Item::SetIconColor(glm::vec4 color) {
    if (auto* flag = icon.Get()) flag->color = color;
}

void Item::HideContent() {
    if (auto* shown = content.Get()) shown->SetActive(false);
}

void Item::ShowContent() {
    if (auto* shown = content.Get()) shown->SetActive(true);
}

}  // namespace Quillsend::FakeLeaderboard
