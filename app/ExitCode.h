#pragma once

namespace app {

// The program's exit codes.
constexpr int kExitSuccess = 0;
constexpr int kExitRunFailed = 1;  // e.g. a file that cannot be written
constexpr int kExitBadInput = 2;   // bad command line, content or records
}  // namespace app
