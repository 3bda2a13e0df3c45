/*
 * Builds a GameContent from the content files and gives lookups by name over the result. Load
 * reads the documents and passes them to FromDocuments, which runs the validators and readers in
 * order of dependency and collects their errors in one shared list. Success is judged by whether
 * that list grew, so callers may pass one that already holds errors. A failed load returns null
 * and discards the partly filled object. The lookups return pointers into the content's own
 * storage, or null when nothing matches.
 */
#include "game/content/GameContent.h"

#include <algorithm>
#include <exception>

#include "game/content/BoardValidator.h"
#include "game/content/ContentDocuments.h"
#include "game/content/ContentParser.h"
#include "game/content/ContentValidator.h"
#include "game/content/KeyValidator.h"
#include "game/content/LeaderboardReader.h"
#include "game/content/PictureCatalogReader.h"
#include "game/content/PowerReader.h"
#include "game/content/RangeValidator.h"
#include "game/content/SoundBankReader.h"
#include "game/content/TutorialReader.h"
#include "game/content/UpgradeCardsReader.h"

namespace {

// The name after `prefix`, or empty when the template is not of that kind.
std::string NameAfter(const engine::Template* source, const std::string& prefix) {
    // With prefix "piece:", the name "piece:bar" gives "bar". A name that is just the prefix also
    // gives an empty string, which callers treat as no match.
    if (!source || !source->Name().starts_with(prefix)) return {};
    return source->Name().substr(prefix.size());
}

// The first match wins. The pointer refers to an element of the vector, so adding defs later can
// leave it dangling.
template <class Def>
const Def* Named(const std::vector<Def>& defs, const std::string& name) {
    const auto it = std::find_if(defs.begin(), defs.end(), [&](const Def& def) { return def.name == name; });
    return it == defs.end() ? nullptr : &*it;
}

}  // namespace

std::unique_ptr<GameContent> GameContent::Load(const std::string& dir, std::vector<ContentError>& errors) {
    try {
        const std::size_t before = errors.size();
        const ContentDocuments documents = ContentDocuments::Read(dir, errors);
        // The files that could be read are still checked, so that one run names every problem.
        auto content = FromDocuments(documents, errors);
        // FromDocuments counts errors from its own start, so problems found while reading the
        // files show up only in this comparison.
        if (errors.size() == before) return content;
    } catch (const std::exception& e) {
        errors.push_back({dir, "", std::string("cannot load the content: ") + e.what()});
    }
    return nullptr;
}

std::unique_ptr<GameContent> GameContent::FromDocuments(const ContentDocuments& documents,
                                                        std::vector<ContentError>& errors) {
    try {
        const std::size_t before = errors.size();
        auto content = std::make_unique<GameContent>();
        const auto has = [&](const char* file) { return documents.Has(file); };
        KeyValidator(documents, errors).Validate();
        // Both run whatever the other finds: the typed reads need no value in range.
        const bool inRange = RangeValidator(documents, errors).Validate();
        // The parser runs only on a complete set of documents; the && keeps it from being started
        // otherwise.
        const bool parsed = documents.Complete() && ContentParser(*content, errors).Parse(documents);
        // Both conditions matter: a failed parse leaves data incomplete, and ContentValidator
        // divides by values that the range check has to have accepted.
        if (inRange && parsed) {
            BoardValidator(*content, errors).Validate();
            ContentValidator(*content, errors).Validate();
            UpgradeCardsReader(documents.Document(ContentDocuments::kUpgrades), *content, errors).Read();
            TutorialReader(documents.Document(ContentDocuments::kTutorial), *content, errors)
                .Read(content->tutorials);
        }
        // Pictures come before the leaderboard and the powers, whose readers are handed the filled
        // catalog. These readers also run when the parse failed, so their problems are reported in
        // the same pass.
        if (has(ContentDocuments::kPictures))
            PictureCatalogReader(documents.Document(ContentDocuments::kPictures), errors)
                .Read(content->pictures);
        if (has(ContentDocuments::kSounds))
            SoundBankReader(documents.Document(ContentDocuments::kSounds), errors).Read(content->sounds);
        if (has(ContentDocuments::kLeaderboard) && has(ContentDocuments::kPictures))
            LeaderboardReader(documents.Document(ContentDocuments::kLeaderboard), content->pictures, errors)
                .Read(content->leaderboard);
        // Powers name unit types, which are read only from a complete set of files.
        if (documents.Complete())
            PowerReader(documents.Document(ContentDocuments::kPowers), content->pictures, content->roster,
                        errors)
                .Read(content->powers);
        // An incomplete set gives null even when no error was added here.
        if (errors.size() == before && documents.Complete()) return content;
    } catch (const std::exception& e) {
        errors.push_back({"", "", std::string("cannot load the content: ") + e.what()});
    }
    return nullptr;
}

// Creates the template on first request, with an empty builder, and returns the same one
// afterwards. The map owns it through a pointer, so the reference stays valid as more templates
// are added.
engine::Template& GameContent::TemplateNamed(const std::string& name) {
    auto& slot = templates[name];
    if (!slot) slot = std::make_unique<engine::Template>(name, engine::Template::Builder{});
    return *slot;
}

// Unlike TemplateNamed, this never creates an entry.
const engine::Template* GameContent::FindTemplate(const std::string& name) const {
    const auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second.get();
}

const BoardDef* GameContent::FindBoard(const std::string& name) const {
    return Named(boards, name);
}

const LevelTemplateDef* GameContent::FindLevelTemplate(const std::string& name) const {
    return Named(levelTemplates, name);
}

const PieceDef* GameContent::FindPiece(const std::string& name) const {
    return Named(pieces, name);
}

// A template named "level:meadow" leads to the level template def named "meadow". Null, another
// prefix or an unknown name gives null.
const LevelTemplateDef* GameContent::LevelTemplateOf(const engine::Template* levelObject) const {
    const std::string name = NameAfter(levelObject, kLevelPrefix);
    return name.empty() ? nullptr : FindLevelTemplate(name);
}

// Takes two steps, from the template to its level template def and from the board name stored
// there to the board. Null if either step fails.
const BoardDef* GameContent::BoardOf(const engine::Template* levelObject) const {
    const LevelTemplateDef* level = LevelTemplateOf(levelObject);
    return level ? FindBoard(level->board) : nullptr;
}

const PieceDef* GameContent::PieceOf(const engine::Template* piece) const {
    const std::string name = NameAfter(piece, kPiecePrefix);
    return name.empty() ? nullptr : FindPiece(name);
}

// The roster owns its data through pointers, so even a const GameContent hands out a CharacterData
// that can be changed.
CharacterData* GameContent::FindCharacter(const std::string& c_name) const {
    const auto it =
        std::find_if(roster.begin(), roster.end(), [&](const auto& data) { return data->c_name == c_name; });
    return it == roster.end() ? nullptr : it->get();
}

const CharacterProbabilityContainer* GameContent::FindDrawTable(const std::string& name) const {
    const auto it = std::find_if(drawTables.begin(), drawTables.end(),
                                 [&](const auto& table) { return table->name == name; });
    return it == drawTables.end() ? nullptr : it->get();
}
