#pragma once

#include <string>
#include <vector>

#include "engine/ui/PictureCatalog.h"
#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonFields.h"
#include "game/ui/leaderboard/LeaderBoardData.h"

// Reads leaderboard.json, the names, flags, look and rank ranges of the generated leaderboard,
// checking what the popup relies on: lists to pick from, pictures that exist, ranges that are not
// empty.
class LeaderboardReader {
public:
    // `document` and `pictures` must outlive the reader.
    LeaderboardReader(const JsonDocument& document, const engine::PictureCatalog& pictures,
                      std::vector<ContentError>& errors);

    void Read(Quillsend::FakeLeaderboard::LeaderBoardData& out);

private:
    void ReadNames(std::vector<std::string>& out);
    void ReadPicture(const char* key, std::string& out);
    void ReadColor(const char* key, glm::vec4& out);
    void ReadRange(const char* minKey, const char* maxKey, int& min, int& max);

    const Json& document;
    const engine::PictureCatalog& pictures;
    JsonFields fields;
};
