#pragma once

#include <string>
#include <vector>

#include "game/content/ContentCheck.h"
#include "game/content/Json.h"

class ContentDocuments;

// The keys every object of the content files may have. A key the game does not read is refused,
// so that a misspelt one (an optional "Tint" for "tint") is not silently left unread.
class KeyValidator {
public:
    KeyValidator(const ContentDocuments& documents, std::vector<ContentError>& errors);
    void Validate();

    // The known key that `key` most likely means: the same but for case, or a letter or two off;
    // empty when none is that close.
    static std::string Suggestion(const std::string& key, const std::vector<std::string>& known);

private:
    // `pointer` locates `value`; `path` is the same with every list index and free key written as *.
    void Walk(const char* file, const Json& value, const std::string& pointer, const std::string& path);
    void Refuse(const char* file, const std::string& pointer, const std::string& key,
                const std::vector<std::string>& known);

    const ContentDocuments& documents;
    ContentCheck check;
};
