#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/content/Json.h"
#include "tests/engine/prefs/TempDirectory.h"

// A copy of the game's content in a fresh temporary folder, for tests that break or rewrite it.
class ContentFolder {
public:
    ContentFolder();

    const std::string& Path() const { return directory.Path(); }
    std::string File(const std::string& name) const { return directory.File(name); }
    // Reads content file `name`, lets `change` edit it and writes it back.
    void Edit(const std::string& name, const std::function<void(Json&)>& change) const;
    std::string Text(const std::string& name) const;
    void WriteText(const std::string& name, const std::string& text) const;
    // Success when loading the folder fails with `expected` among its messages; otherwise says what
    // was reported instead.
    ::testing::AssertionResult RefusedWith(const std::string& expected) const;

private:
    engine::test::TempDirectory directory;
};
