#include "game/ui/leaderboard/Item.h"

#include <string>

#include "engine/ui/RectTransform.h"

namespace Quillsend::FakeLeaderboard {

void Item::Initialize(const PlayerInfo& playerInfo, int rank, int tc) {
    if (auto* flag = icon.Get()) {
        if (engine::SceneObject* frame = flag->object().Parent()) frame->SetActive(true);
        flag->color = glm::vec4(1.0f);
    }
    SetColors(textColor);
    if (authoredName) {
        if (auto* rect = username ? username->object().GetComponent<engine::RectTransform>() : nullptr) {
            rect->anchorMin = authoredName->anchorMin;
            rect->anchorMax = authoredName->anchorMax;
            rect->sizeDelta = authoredName->sizeDelta;
            rect->anchoredPosition = authoredName->anchoredPosition;
        }
        authoredName.reset();
    }
    SetPlayerInfo(playerInfo);
    SetRank(rank);
    if (auto* trophies = trophyCount.Get()) trophies->text = std::to_string(tc);
}

void Item::SetPlayerInfo(const PlayerInfo& playerInfo) {
    if (auto* flag = icon.Get()) flag->sprite = playerInfo.Country;
    if (auto* name = username.Get()) name->text = playerInfo.Username;
}

void Item::SetRank(int rank) {
    if (auto* counter = placeCounter.Get()) counter->SetCountQuiet(rank);
}

void Item::SetTextColor(glm::vec4 color) {
    if (auto* flag = icon.Get()) {
        if (engine::SceneObject* frame = flag->object().Parent()) frame->SetActive(false);
    }
    SetColors(color);
    auto* name = username.Get();
    if (!name) return;
    if (auto* rect = name->object().GetComponent<engine::RectTransform>()) {
        if (!authoredName)
            authoredName =
                NamePlace{rect->anchorMin, rect->anchorMax, rect->sizeDelta, rect->anchoredPosition};
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(1.0f);
        rect->sizeDelta = glm::vec2(0.0f);
        rect->anchoredPosition = glm::vec2(0.0f);
    }
}

void Item::SetColors(glm::vec4 color) {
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
