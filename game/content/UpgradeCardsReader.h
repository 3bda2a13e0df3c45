#pragma once

#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonFields.h"

class GameContent;

// Reads upgrades.json, the upgrade panel's cards in their order, each naming the unit type it sells:
// every roster type gets exactly one card. Checks too that the first level pays for the first card's
// first upgrade, the purchase a new player is shown after winning it.
class UpgradeCardsReader {
public:
    // `document` must outlive the reader; `content` holds the parsed roster and levels.
    UpgradeCardsReader(const JsonDocument& document, GameContent& content, std::vector<ContentError>& errors);

    void Read();

private:
    void ReadCard(const Json& entry, std::size_t index);
    void CheckEveryTypeHasACard();
    void CheckFirstUpgradeAffordable(std::vector<ContentError>& errors);

    const Json& document;
    GameContent& content;
    std::vector<ContentError>& errors;
    JsonFields fields;
};
