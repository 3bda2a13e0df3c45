#pragma once

#include <optional>

#include "app/Command.h"
#include "app/CommandLine.h"

namespace app {

// `mergefront validate [DIR] [--play]`: every broken rule of the content, one per line, and exit
// code 2; or a one-line summary and 0. With --play the bot also plays every level once, and a level
// that does not end or logs an error is a broken rule too. Broken rules are its report, not a
// refusal: the command line itself has nothing to check.
class ValidateCommand final : public Command {
public:
    explicit ValidateCommand(ValidateOptions options);

protected:
    std::optional<int> Refusal() override;
    int Work() override;

private:
    ValidateOptions options;
};

}  // namespace app
