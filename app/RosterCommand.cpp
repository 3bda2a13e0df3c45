/*
 * Moves roster records between a file and the content folder. Refusal does the loading and
 * checking and keeps the outcome in members, and Work only writes it, so Work must follow a
 * Refusal that returned nothing. An export leaves `content` for Work; an import leaves `documents`
 * and `imported`. Bad input therefore ends with kExitBadInput before anything is written, while a
 * failed write ends with kExitRunFailed.
 */
#include "app/RosterCommand.h"

#include <fmt/core.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "app/ContentDir.h"
#include "app/ContentLoader.h"
#include "app/ExitCode.h"
#include "app/OutputFile.h"
#include "game/content/ContentDocuments.h"
#include "game/content/GameContent.h"
#include "game/content/JsonFile.h"
#include "game/content/RosterRecords.h"

namespace app {

namespace {

int Rejected(const char* what, const std::vector<ContentError>& errors) {
    fmt::print(stderr, "mergefront roster: {}\n", what);
    PrintContentErrors(stderr, errors);
    return kExitBadInput;
}

// Returns an exit code, so that Work can print its success line only after kExitSuccess.
int Write(const std::string& path, const Json& document) {
    const auto problem = OutputFile::Write(path, JsonFile::Pretty(document) + "\n");
    if (!problem) return kExitSuccess;
    fmt::print(stderr, "mergefront roster: {}\n", *problem);
    return kExitRunFailed;
}

}  // namespace

RosterCommand::RosterCommand(RosterOptions options) : options(std::move(options)) {}

// Defined here, where GameContent is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
RosterCommand::~RosterCommand() = default;

std::optional<int> RosterCommand::Refusal() {
    dir = ResolveContentDir(options.contentDir);
    return options.exportRecords ? ExportRefusal() : ImportRefusal();
}

std::optional<int> RosterCommand::ExportRefusal() {
    if (const auto problem = OutputFile::Problem(options.file)) {
        fmt::print(stderr, "mergefront roster: cannot export: {}\n", *problem);
        return kExitBadInput;
    }
    std::vector<ContentError> errors;
    content = GameContent::Load(dir, errors);
    if (!content) return Rejected("the content is not valid; nothing was exported", errors);
    return std::nullopt;
}

std::optional<int> RosterCommand::ImportRefusal() {
    std::vector<ContentError> errors;
    documents = ContentDocuments::Read(dir, errors);
    // This step is judged by `errors` and not by the returned documents, so the list must be empty
    // when Read is called.
    if (!errors.empty()) return Rejected("cannot read the content; nothing was changed", errors);
    const auto records = JsonFile::Read(options.file, options.file, errors);
    // Unreadable records skip the parsing, and without a list ApplyTo is not called, so one return
    // covers all three steps with the errors gathered so far. ApplyTo changes the documents in
    // memory only.
    const auto list = records ? RosterRecords::FromJson(*records, options.file, errors) : std::nullopt;
    if (!list ||
        !RosterRecords::ApplyTo(*list, documents.Get(ContentDocuments::kRoster), options.file, errors)) {
        return Rejected("the records are not valid; nothing was changed", errors);
    }
    // The content is built from the changed documents just to test it as a whole, then dropped.
    // The roster on disk is still the old one.
    if (!GameContent::FromDocuments(documents, errors)) {
        return Rejected("the imported roster would break these rules; nothing was changed", errors);
    }
    imported = list->characters.size();
    return std::nullopt;
}

int RosterCommand::Work() {
    if (options.exportRecords) {
        const int written =
            Write(options.file, RosterRecords::ToJson(RosterRecords::FromRoster(content->roster)));
        if (written == kExitSuccess)
            fmt::print("wrote {} unit types to {}\n", content->roster.size(), options.file);
        return written;
    }
    // Only the roster document is written back, since it is the only one ApplyTo was given to
    // change.
    const std::string roster = (std::filesystem::path(dir) / ContentDocuments::kRoster).string();
    const int written = Write(roster, documents.Get(ContentDocuments::kRoster));
    if (written == kExitSuccess) fmt::print("updated {} unit types in {}\n", imported, roster);
    return written;
}

}  // namespace app
