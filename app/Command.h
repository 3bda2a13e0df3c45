#pragma once

#include <optional>

namespace app {

// One of the program's commands, in two steps. Check makes every test that can refuse the command
// before any work starts (values against the content, output paths), so that a bad command line
// costs nothing and changes nothing; Run then does the work. Either step ends on an exception as a
// failed run, after the command's own clean-up (a temporary save) has run on the way out.
class Command {
public:
    virtual ~Command() = default;
    // The exit code of a refusal, its message on stderr; nothing when the command can run.
    std::optional<int> Check();
    // The command's work, once Check has passed; returns the exit code.
    int Run();

protected:
    virtual std::optional<int> Refusal() = 0;
    virtual int Work() = 0;
};

}  // namespace app
