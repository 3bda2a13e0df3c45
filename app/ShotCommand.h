#pragma once

#include <memory>
#include <optional>

#include "app/Command.h"
#include "app/CommandLine.h"
#include "client/loop/GameLoop.h"

class Bot;

namespace app {

// `mergefront shot`: runs frames of the game with the renderer off-screen and writes the last one
// as a PNG of the window's size. Returns 0, 1 when the run fails (no display, an OpenGL error, the
// file cannot be written), 2 for bad arguments or content.
class ShotCommand final : public Command {
public:
    explicit ShotCommand(ShotOptions options);
    ~ShotCommand() override;

protected:
    std::optional<int> Refusal() override;
    int Work() override;

private:
    ShotOptions options;
    // Start-up is timed from the checks on.
    client::GameLoop::Clock::time_point start;
    std::unique_ptr<Bot> bot;
};

}  // namespace app
