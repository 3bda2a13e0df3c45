#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Program.h"

// The program as a shell runs it, with a temp folder of its own, so that whatever a run leaves
// behind there shows.
class OwnTempProgramTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The shell's words that start the program with its own temp folder.
    std::string Program() const;
    testsupport::ProgramRun Mergefront(const std::string& arguments, const char* stderrTo = "&1") const;
    std::vector<std::string> LeftInTemp() const;

    engine::test::TempDirectory temp;
};
