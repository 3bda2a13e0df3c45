/*
 * Loads the files of a content folder into a map by file name, and goes on after a bad file so
 * that one run reports them all. A file that fails gets no entry, and Document and Complete go by
 * that.
 */
#include "game/content/ContentDocuments.h"

#include <algorithm>
#include <filesystem>

#include "game/content/JsonFile.h"

ContentDocuments ContentDocuments::Read(const std::string& dir, std::vector<ContentError>& errors) {
    ContentDocuments read;
    // With an error code the filesystem calls do not throw; a folder that cannot be examined
    // counts as no folder.
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        errors.push_back({dir, "", "is not a content folder"});
        return read;
    }
    for (const char* file : kFiles) {
        const std::string path = (std::filesystem::path(dir) / file).string();
        // A pipe or a device would hold the read up, or never end it.
        const auto status = std::filesystem::status(path, error);
        // A missing path or a directory gets past this test and is left to JsonFile::Read.
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
            !std::filesystem::is_directory(status)) {
            errors.push_back({file, "", path + " is not a regular file"});
            continue;
        }
        if (auto document = JsonFile::Read(path, file, errors)) read.documents[file] = std::move(*document);
    }
    return read;
}

const JsonDocument& ContentDocuments::Document(const std::string& file) const {
    // Static, so that the reference returned for an absent file outlives the call.
    static const JsonDocument kNone;
    const auto it = documents.find(file);
    return it == documents.end() ? kNone : it->second;
}

// An entry is enough: a document put in by Set counts like one read from disk.
bool ContentDocuments::Complete() const {
    return std::all_of(kFiles.begin(), kFiles.end(),
                       [this](const char* file) { return documents.contains(file); });
}
