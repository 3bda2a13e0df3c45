#pragma once

#include <string>
#include <vector>

#include "game/content/ContentCheck.h"
#include "game/content/Json.h"

class ContentDocuments;
class JsonDocument;

// The range of every number of the content files and of the length of every list in them: what
// the game can play. Checked on the documents before anything is built from them, so that no later
// rule or level start meets a value it cannot handle.
class RangeValidator {
public:
    RangeValidator(const ContentDocuments& documents, std::vector<ContentError>& errors);
    // False when some value or list length lies outside its range.
    bool Validate();

private:
    // `pointer` locates `value`; `path` is the same with every list index written as *.
    void Walk(const char* file, const JsonDocument& document, const Json& value, const std::string& pointer,
              const std::string& path);
    void Check(const char* file, const JsonDocument& document, const Json& value, const std::string& pointer,
               const std::string& path);

    const ContentDocuments& documents;
    ContentCheck check;
    int reports = 0;
};
