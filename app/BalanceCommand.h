#pragma once

#include "app/CommandLine.h"

namespace app {

// `mergefront balance`: many simulated runs of each level over all cores, added up per level. Returns
// 0, 1 when a run failed or it was interrupted, 2 for bad arguments or content.
int RunBalance(const BalanceOptions& options);

}  // namespace app
