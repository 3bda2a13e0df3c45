#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/Command.h"
#include "app/CommandLine.h"
#include "game/content/ContentDocuments.h"

class GameContent;

namespace app {

// `mergefront roster export FILE` writes the roster interchange records of the content;
// `mergefront roster import FILE` checks records and rewrites the stats of content/roster.json
// with them, only when the content stays valid.
class RosterCommand final : public Command {
public:
    explicit RosterCommand(RosterOptions options);
    ~RosterCommand() override;

protected:
    std::optional<int> Refusal() override;
    int Work() override;

private:
    std::optional<int> ExportRefusal();
    std::optional<int> ImportRefusal();

    RosterOptions options;
    std::string dir;
    // Export: the content whose roster is written.
    std::unique_ptr<GameContent> content;
    // Import: the content's documents with the records applied, and how many unit types they name.
    ContentDocuments documents;
    std::size_t imported = 0;
};

}  // namespace app
