#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/content/ContentDocuments.h"
#include "game/content/ContentError.h"

class GameContent;
namespace engine {
class Prefs;
}

// What the fuzz targets share: the shipped content as documents, the rule that whatever the content
// checks accept is played to the end, and stopping loudly on a fault so that libFuzzer keeps the input.
class FuzzGame {
public:
    // Keeps the console to errors: warnings about a fuzzed value are expected and would flood it.
    static void Quiet();
    // The repository's content folder, read once.
    static const ContentDocuments& ShippedDocuments();
    // The fuzz input as text.
    static std::string Text(const std::uint8_t* data, std::size_t size);

    // Every rejection must say which file, and why.
    static void CheckRejection(const std::vector<ContentError>& errors, const char* what);
    // Content that passed every check plays one whole level, chosen and seeded from `choice`;
    // a failed or stuck level stops the program.
    static void PlayOneLevel(GameContent& content, std::uint64_t choice);
    // Plays the stored level on `store` as a returning player would; a failure stops the program.
    static void PlayStoredLevel(GameContent& content, std::unique_ptr<engine::Prefs> store);
    // True the first time `documents` are seen (as a hash of their values): identical content has
    // already been played.
    static bool FirstTime(const ContentDocuments& documents, std::uint64_t& hash);

    [[noreturn]] static void Fault(const std::string& what);
};
