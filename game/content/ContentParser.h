#pragma once

#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/Json.h"

class ContentDocuments;
class GameContent;
class JsonFields;
namespace engine {
class Template;
}

// Turns the content documents into the data assets and defs of a GameContent, and resolves every
// reference by name.
class ContentParser {
public:
    ContentParser(GameContent& content, std::vector<ContentError>& errors);

    // False when some document's structure could not be read (a missing or mistyped value): the
    // data is then incomplete and not worth checking further. Unresolved names are reported but do
    // not stop the checks; they are left as null references.
    bool Parse(const ContentDocuments& documents);

private:
    // Each reads one element of a file's list into the content.
    void ReadCharacter(JsonFields& fields, const Json& entry, const std::string& pointer);
    void ReadBoard(JsonFields& fields, const Json& entry, const std::string& pointer);
    void ReadLevelTemplate(JsonFields& fields, const Json& entry, const std::string& pointer);
    void ReadPiece(JsonFields& fields, const Json& entry, const std::string& pointer);
    void ReadForm(JsonFields& fields, const Json& entry, const std::string& pointer);
    void ReadDrawTable(JsonFields& fields, const Json& entry, const std::string& pointer);
    void ReadLevel(JsonFields& fields, const Json& entry, const std::string& pointer);

    std::vector<const engine::Template*> Templates(const std::string& file, const std::string& pointer,
                                                   const std::vector<std::string>& names, const char* prefix,
                                                   const char* what);
    const engine::Template* Resolve(const std::string& file, const std::string& pointer,
                                    const std::string& name, const char* prefix, const char* what);
    void Unresolved(const std::string& file, const std::string& pointer, const std::string& name,
                    const char* what);

    GameContent& content;
    std::vector<ContentError>& errors;
};
