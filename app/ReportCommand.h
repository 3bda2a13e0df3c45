#pragma once

#include <fstream>
#include <optional>

#include "app/Command.h"
#include "app/CommandLine.h"

namespace app {

// `mergefront report FILE`: the per-level funnel of an analytics file, with a count of the lines it
// skipped. 0, or 2 when the file cannot be read.
class ReportCommand final : public Command {
public:
    explicit ReportCommand(ReportOptions options);

protected:
    std::optional<int> Refusal() override;
    int Work() override;

private:
    ReportOptions options;
    std::ifstream in;
};

}  // namespace app
