#include "app/RosterCommand.h"

#include <fmt/core.h>

#include <filesystem>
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

int Write(const std::string& path, const Json& document) {
    const auto problem = OutputFile::Write(path, JsonFile::Pretty(document) + "\n");
    if (!problem) return kExitSuccess;
    fmt::print(stderr, "mergefront roster: {}\n", *problem);
    return kExitRunFailed;
}

int Export(const std::string& dir, const std::string& file) {
    if (const auto problem = OutputFile::Problem(file)) {
        fmt::print(stderr, "mergefront roster: cannot export: {}\n", *problem);
        return kExitBadInput;
    }
    std::vector<ContentError> errors;
    const auto content = GameContent::Load(dir, errors);
    if (!content) return Rejected("the content is not valid; nothing was exported", errors);
    const int written = Write(file, RosterRecords::ToJson(RosterRecords::FromRoster(content->roster)));
    if (written == kExitSuccess) fmt::print("wrote {} unit types to {}\n", content->roster.size(), file);
    return written;
}

int Import(const std::string& dir, const std::string& file) {
    std::vector<ContentError> errors;
    ContentDocuments documents = ContentDocuments::Read(dir, errors);
    if (!errors.empty()) return Rejected("cannot read the content; nothing was changed", errors);
    const auto records = JsonFile::Read(file, file, errors);
    const auto list = records ? RosterRecords::FromJson(*records, file, errors) : std::nullopt;
    if (!list || !RosterRecords::ApplyTo(*list, documents.Get(ContentDocuments::kRoster), file, errors)) {
        return Rejected("the records are not valid; nothing was changed", errors);
    }
    if (!GameContent::FromDocuments(documents, errors)) {
        return Rejected("the imported roster would break these rules; nothing was changed", errors);
    }
    const std::string roster = (std::filesystem::path(dir) / ContentDocuments::kRoster).string();
    const int written = Write(roster, documents.Get(ContentDocuments::kRoster));
    if (written == kExitSuccess) fmt::print("updated {} unit types in {}\n", list->characters.size(), roster);
    return written;
}

}  // namespace

int RunRoster(const RosterOptions& options) {
    const std::string dir = ResolveContentDir(options.contentDir);
    return options.exportRecords ? Export(dir, options.file) : Import(dir, options.file);
}

}  // namespace app
