/*
 * Fills the leaderboard data from its content file and checks what a plain typed read cannot:
 * picture names exist in the catalogue, user names are unique single lines, and ranges are not
 * empty. Read is the entry point and hands names, pictures, colours and ranges to the helpers,
 * which all report through `fields`. It returns nothing, so problems show only in the error list,
 * and a member whose read fails keeps the value it had.
 */
#include "game/content/LeaderboardReader.h"

#include <string>
#include <unordered_map>

#include "game/content/ContentDocuments.h"
#include "game/content/JsonDocument.h"

// Inside this list `document` is the parameter, so `fields` gets the whole JsonDocument; in the
// methods the same name means the member, which is only its JSON value. `fields` keeps references
// to the document and the error list, so both must outlive the reader.
LeaderboardReader::LeaderboardReader(const JsonDocument& document, const engine::PictureCatalog& pictures,
                                     std::vector<ContentError>& errors)
    : document(document.value),
      pictures(pictures),
      fields(ContentDocuments::kLeaderboard, document, errors) {}

void LeaderboardReader::Read(Quillsend::FakeLeaderboard::LeaderBoardData& out) {
    if (!fields.IsObject(document, "")) return;
    // The emptiness test runs only after a successful read; otherwise a missing name would be
    // reported a second time for whatever `out` held before.
    if (fields.Read(document, "", "playerName", out.playerName) && out.playerName.empty())
        fields.Report("/playerName", "the player's row needs a name");
    fields.Read(document, "", "popupTitle", out.popupTitle);
    ReadNames(out._usernames);
    std::vector<std::string> countries;
    if (fields.Read(document, "", "countries", countries)) {
        for (std::size_t i = 0; i < countries.size(); ++i) {
            if (!pictures.Contains(countries[i]))
                fields.Report(JsonFields::Child("/countries", i),
                              JsonDocument::QuoteText(countries[i]) + " is not a picture of pictures.json");
        }
        // The list is stored even when some entries were reported; only a failed read leaves the
        // old one in place.
        out.countries = std::move(countries);
    }
    ReadPicture("rankUpSprite", out.rankUpSprite);
    ReadColor("rankUpColor", out.rankUpColor);
    ReadPicture("rankDownSprite", out.rankDownSprite);
    ReadColor("rankDownColor", out.rankDownColor);
    fields.Read(document, "", "rankCounterAnimationDuration", out.rankCounterAnimationDuration);
    fields.Read(document, "", "popupAppearDuration", out.popupAppearDuration);
    fields.Read(document, "", "popupDisappearDuration", out.popupDisappearDuration);
    ReadRange("minInitialRankPosition", "maxInitialRankPosition", out.minInitialRankPosition,
              out.maxInitialRankPosition);
    ReadRange("minRankDecrement", "maxRankDecrement", out.minRankDecrement, out.maxRankDecrement);
}

void LeaderboardReader::ReadNames(std::vector<std::string>& out) {
    std::vector<std::string> names;
    if (!fields.Read(document, "", "usernames", names)) return;
    // A board draws each name once; a name listed twice would still show on two of its rows.
    std::unordered_map<std::string, std::size_t> firstPlace;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty() || names[i].find('\n') != std::string::npos)
            fields.Report(JsonFields::Child("/usernames", i), "a user name is one non-empty line");
        // emplace does not replace an existing entry, so the first index stays. With A, B, A, A
        // the entries 2 and 3 are both reported as already listed at /usernames/0.
        const auto [first, isNew] = firstPlace.emplace(names[i], i);
        if (!isNew)
            fields.Report(JsonFields::Child("/usernames", i), JsonDocument::QuoteText(names[i]) +
                                                                  " is listed already, as /usernames/" +
                                                                  std::to_string(first->second));
    }
    out = std::move(names);
}

void LeaderboardReader::ReadPicture(const char* key, std::string& out) {
    // The name goes straight into `out`, so an unknown picture is reported but still stored.
    if (fields.Read(document, "", key, out) && !pictures.Contains(out))
        fields.Report(JsonFields::Child("", key),
                      JsonDocument::QuoteText(out) + " is not a picture of pictures.json");
}

void LeaderboardReader::ReadColor(const char* key, glm::vec4& out) {
    const Json* channels = fields.Array(document, "", key);
    // The range check has reported any other length or channel.
    if (!channels || channels->size() != 4) return;
    for (std::size_t i = 0; i < 4; ++i) {
        // Whole numbers count too, so 1 is as good as 1.0. Only the first channel of another kind
        // is reported here.
        if (!(*channels)[i].is_number()) {
            fields.Report(JsonFields::Child(JsonFields::Child("", key), i), "a colour channel is a number");
            return;
        }
        out[static_cast<int>(i)] = (*channels)[i].get<float>();
    }
}

void LeaderboardReader::ReadRange(const char* minKey, const char* maxKey, int& min, int& max) {
    // Both bounds must have been read before they are compared, or one would be measured against
    // an old value. Equal bounds are refused: 5 and 5 leave nothing to draw, while 5 and 6 leave
    // just 5.
    if (!fields.Read(document, "", minKey, min) || !fields.Read(document, "", maxKey, max)) return;
    // Drawn from [min, max): an empty range has nothing to draw.
    if (min >= max)
        fields.Report(JsonFields::Child("", maxKey),
                      std::string(maxKey) + " must be above " + minKey + " (the range excludes its end)");
}
