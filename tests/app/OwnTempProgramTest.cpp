/*
 * Starts the built program with TMPDIR set by a shell assignment in front of the command, which
 * holds for that one run and leaves the test's own environment alone.
 */
#include "tests/app/OwnTempProgramTest.h"

#include <filesystem>

void OwnTempProgramTest::SetUp() {
    ASSERT_TRUE(std::filesystem::exists(MERGEFRONT_BINARY)) << "build the mergefront program first";
}

std::string OwnTempProgramTest::Program() const {
    return "TMPDIR='" + temp.Path() + "' '" + MERGEFRONT_BINARY + "'";
}

testsupport::ProgramRun OwnTempProgramTest::Mergefront(const std::string& arguments,
                                                       const char* stderrTo) const {
    // The default stderrTo of "&1" gives 2>&1, which merges errors into the output; a file path
    // keeps them apart.
    return testsupport::RunShell(Program() + " " + arguments + " 2>" + stderrTo);
}

std::vector<std::string> OwnTempProgramTest::LeftInTemp() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        names.push_back(entry.path().filename().string());
    return names;
}
