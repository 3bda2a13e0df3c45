#pragma once

#include "app/CommandLine.h"

namespace app {

// `mergefront validate [DIR] [--play]`: every broken rule of the content, one per line, and exit
// code 2; or a one-line summary and 0. With --play the bot also plays every level once, and a level
// that does not end or logs an error is a broken rule too.
int RunValidate(const ValidateOptions& options);

}  // namespace app
