#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/content/ContentDocuments.h"
#include "game/content/ContentError.h"
#include "game/sim/SimRunner.h"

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
    // Checks `documents` as the game does when it starts; content that passes plays one whole level,
    // chosen and seeded from the content, and its first scripted level, once for each distinct
    // content. A level that fails, never ends or logs an error stops the program, as does accepted
    // content whose ground outline is not simple or that still passes with one key's case changed.
    // `what` names the input in messages.
    static void LoadAndPlay(const ContentDocuments& documents, const char* what);
    // Starts the game on `store` as a returning player would, then goes through `levels` levels from
    // the map, each played or decided at its start by `outcome`, with its result screens and back to
    // the map; a failure stops the program.
    static void RunOnStore(GameContent& content, std::unique_ptr<engine::Prefs> store, int levels,
                           SimRunner::Outcome outcome);

    [[noreturn]] static void Fault(const std::string& what);
};
