/*
 * Gives a test its own writable copy of the real JSON content, so that it can damage a file and
 * load the result while the original stays as it was. Changes go through the files on disk: Edit
 * parses the text, alters it and writes it back, and RefusedWith then loads the whole folder from
 * there.
 */
#include "tests/game/content/ContentFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/content/GameContent.h"
#include "testsupport/RealContent.h"

ContentFolder::ContentFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::RealContent::Dir())) {
        if (entry.path().extension() == ".json") {
            std::filesystem::copy_file(entry.path(), std::filesystem::path(Path()) / entry.path().filename());
        }
    }
}

void ContentFolder::Edit(const std::string& name, const std::function<void(Json&)>& change) const {
    Json document = Json::parse(Text(name));
    change(document);
    // The text is laid out anew here, so a test that relies on the original spacing has to use
    // WriteText instead.
    WriteText(name, document.dump(2));
}

std::string ContentFolder::Text(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + File(name));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ContentFolder::WriteText(const std::string& name, const std::string& text) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << text;
}

::testing::AssertionResult ContentFolder::RefusedWith(const std::string& expected) const {
    std::vector<ContentError> errors;
    if (GameContent::Load(Path(), errors)) return ::testing::AssertionFailure() << "the content loaded";
    std::string reported;
    for (const ContentError& error : errors) {
        // One exact match is enough; other errors may stand beside it.
        if (error.ToString() == expected) return ::testing::AssertionSuccess();
        reported += error.ToString() + "\n";
    }
    return ::testing::AssertionFailure() << "expected: " << expected << "\nreported:\n" << reported;
}
