#pragma once

#include "app/CommandLine.h"

namespace app {

// `mergefront validate [DIR]`: every broken rule of the content, one per line, and exit code 2;
// or a one-line summary and 0.
int RunValidate(const ValidateOptions& options);

}  // namespace app
