// Roster interchange records as an import reads them: parsed, checked, written into the shipped
// roster, and the content that results checked again; a roster that passes is played.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzGame.h"
#include "fuzz/HeapBound.h"
#include "game/content/JsonFile.h"
#include "game/content/RosterRecords.h"

namespace {
constexpr const char* kFile = "records.json";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzGame::Quiet();
    FuzzGame::ShippedDocuments();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HeapBound::Input measured;
    std::vector<ContentError> errors;
    const std::optional<JsonDocument> records = JsonFile::Parse(FuzzGame::Text(data, size), kFile, errors);
    const std::optional<RosterRecords::List> list =
        records ? RosterRecords::FromJson(*records, kFile, errors) : std::nullopt;
    ContentDocuments documents = FuzzGame::ShippedDocuments();
    if (!list || !RosterRecords::ApplyTo(*list, documents.Get(ContentDocuments::kRoster), kFile, errors)) {
        FuzzGame::CheckRejection(errors, "roster records");
        return 0;
    }
    FuzzGame::LoadAndPlay(documents, "an imported roster");
    return 0;
}
