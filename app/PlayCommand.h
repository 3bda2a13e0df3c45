#pragma once

#include <optional>

#include "app/Command.h"
#include "app/CommandLine.h"

namespace app {

// `mergefront play`: the game in a window until it is closed. Returns 0, 1 when the game cannot
// start (no display, no font), 2 for bad content. Nothing of its command line is left to check
// before the window opens.
class PlayCommand final : public Command {
public:
    explicit PlayCommand(PlayOptions options);

protected:
    std::optional<int> Refusal() override;
    int Work() override;

private:
    PlayOptions options;
};

}  // namespace app
