#pragma once

#include <optional>

#include "app/Command.h"
#include "app/CommandLine.h"

namespace app {

// `mergefront balance`: many simulated runs of each level over all cores, added up per level. Returns
// 0, 1 when a run failed or it was interrupted, 2 for bad arguments or content.
class BalanceCommand final : public Command {
public:
    explicit BalanceCommand(BalanceOptions options);

protected:
    std::optional<int> Refusal() override;
    int Work() override;

private:
    BalanceOptions options;
    // The levels to play, from the content's first to its last unless --levels names fewer.
    int firstLevel = 0;
    int lastLevel = 0;
};

}  // namespace app
