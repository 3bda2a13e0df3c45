#pragma once

#include "app/CommandLine.h"

namespace app {

// `mergefront report FILE`: the per-level funnel of an analytics file, with a count of the lines it
// skipped. 0, or 2 when the file cannot be read.
int RunReport(const ReportOptions& options);

}  // namespace app
