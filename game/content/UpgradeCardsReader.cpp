/*
 * Turns the card list of the upgrades document into pointers to roster entries, appended to the
 * content in document order. Each entry is looked up by type name, so the roster must be parsed
 * before Read runs, and the levels too for the price check at the end. A bad entry is reported and
 * skipped, so one pass gathers the errors of the whole list.
 */
#include "game/content/UpgradeCardsReader.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/content/ContentCheck.h"
#include "game/content/ContentDocuments.h"
#include "game/content/GameContent.h"
#include "game/content/JsonDocument.h"

UpgradeCardsReader::UpgradeCardsReader(const JsonDocument& document, GameContent& content,
                                       std::vector<ContentError>& errors)
    : document(document.value),
      content(content),
      errors(errors),
      fields(ContentDocuments::kUpgrades, document, errors) {}

void UpgradeCardsReader::Read() {
    if (!fields.IsObject(document, "")) return;
    const Json* cards = fields.Array(document, "", "cards");
    if (!cards) return;
    for (std::size_t i = 0; i < cards->size(); ++i) ReadCard((*cards)[i], i);
    CheckEveryTypeHasACard();
    // The price check takes the front of the list as the first card; had the first entry been
    // rejected, another card would stand there, so any report skips it.
    if (fields.ReportCount() == 0) CheckFirstUpgradeAffordable(errors);
}

void UpgradeCardsReader::ReadCard(const Json& entry, std::size_t index) {
    const std::string pointer = JsonFields::Child("/cards", index);
    if (!fields.IsObject(entry, pointer)) return;
    std::string type;
    if (!fields.Read(entry, pointer, "type", type)) return;
    CharacterData* data = content.FindCharacter(type);
    if (!data) {
        fields.Report(pointer + "/type",
                      JsonDocument::QuoteText(type) + " is not a unit type of roster.json");
        return;
    }
    // Compares addresses: a type named twice resolves to the same roster entry.
    if (std::find(content.upgradeCards.begin(), content.upgradeCards.end(), data) !=
        content.upgradeCards.end()) {
        fields.Report(pointer + "/type",
                      JsonDocument::QuoteText(type) + " has a card already: one card per unit type");
        return;
    }
    content.upgradeCards.push_back(data);
}

void UpgradeCardsReader::CheckEveryTypeHasACard() {
    for (const auto& type : content.roster) {
        if (std::find(content.upgradeCards.begin(), content.upgradeCards.end(), type.get()) ==
            content.upgradeCards.end())
            fields.Report("/cards", JsonDocument::QuoteText(type->c_name) +
                                        " has no card: every unit type can be upgraded");
    }
}

// Reports against the levels document, which `fields` is not bound to, hence the separate error
// list.
void UpgradeCardsReader::CheckFirstUpgradeAffordable(std::vector<ContentError>& out) {
    if (content.upgradeCards.empty() || content.levels.empty()) return;
    const CharacterData& first = *content.upgradeCards.front();
    // Entry 1 holds the price of reaching level 2, so a type with fewer than two entries has no
    // first upgrade to compare.
    if (first.upgradeData.size() < 2) return;
    const int price = first.upgradeData[1].upgradeCost;
    const int reward = content.levels.front()->reward;
    // After the first win the player is walked through buying this upgrade, and cannot go on until
    // it is bought.
    if (reward < price)
        ContentCheck(out).Report(ContentDocuments::kLevels, "/levels/0/reward",
                                 fmt::format("level 1's reward {} must cover the first card's first upgrade "
                                             "({} level 2 costs {} in roster.json)",
                                             reward, first.c_name, price));
}
