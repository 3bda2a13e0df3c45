#pragma once

#include "app/CommandLine.h"

namespace app {

// `mergefront roster export FILE` writes the roster interchange records of the content;
// `mergefront roster import FILE` checks records and rewrites the stats of content/roster.json
// with them, only when the content stays valid.
int RunRoster(const RosterOptions& options);

}  // namespace app
