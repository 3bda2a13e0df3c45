// One content file of any kind (the first byte picks which, the rest is its text) in place of the
// shipped one: it is parsed and checked with every other file, and content that passes is played.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzGame.h"
#include "fuzz/HeapBound.h"
#include "game/content/JsonFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzGame::Quiet();
    FuzzGame::ShippedDocuments();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HeapBound::Input measured;
    if (size == 0) return 0;
    const char* file = ContentDocuments::kFiles[data[0] % ContentDocuments::kFiles.size()];
    std::vector<ContentError> errors;
    std::optional<JsonDocument> document = JsonFile::Parse(FuzzGame::Text(data + 1, size - 1), file, errors);
    if (!document) {
        FuzzGame::CheckRejection(errors, "a content file that does not parse");
        return 0;
    }
    ContentDocuments documents = FuzzGame::ShippedDocuments();
    documents.Set(file, std::move(*document));
    FuzzGame::LoadAndPlay(documents, "content");
    return 0;
}
