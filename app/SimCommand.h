#pragma once

#include <memory>
#include <optional>

#include "app/Command.h"
#include "app/CommandLine.h"

class GameContent;

namespace app {

// `mergefront sim`: the game headless. Returns 0, 1 when the run fails, 2 for bad arguments or
// content.
class SimCommand final : public Command {
public:
    explicit SimCommand(SimOptions options);
    ~SimCommand() override;

protected:
    std::optional<int> Refusal() override;
    int Work() override;

private:
    SimOptions options;
    std::unique_ptr<GameContent> content;
};

}  // namespace app
