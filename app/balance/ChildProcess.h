#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace app {

// A program started from an argument vector (never through a shell), its standard output and error
// read through pipes while it runs. The caller polls OutputFd()/ErrorFd() and calls Read* when they
// are readable; once both are at their end, Reap() waits for the exit.
class ChildProcess {
public:
    // Starts the program file `executable` with `arguments` (the first one its name), the signals
    // unblocked and the environment of this process. On failure the object is not Running() and
    // Error() says why.
    ChildProcess(const std::string& executable, const std::vector<std::string>& arguments);
    // A child still running is killed and reaped: nothing is left behind.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running() const { return pid > 0; }
    const std::string& Error() const { return error; }

    // -1 once that stream has ended.
    int OutputFd() const { return outFd; }
    int ErrorFd() const { return errFd; }
    // Reads what is available on the stream, closing it at its end.
    void ReadOutput() { ReadInto(outFd, output); }
    void ReadError() { ReadInto(errFd, errors); }
    bool StreamsEnded() const { return outFd < 0 && errFd < 0; }

    // Waits for the exit; the exit code, or -1 after a signal ended it.
    int Reap();
    void Terminate();

    const std::string& Output() const { return output; }
    const std::string& Errors() const { return errors; }

private:
    static void ReadInto(int& fd, std::string& into);

    pid_t pid = -1;
    int outFd = -1;
    int errFd = -1;
    std::string output;
    std::string errors;
    std::string error;
};

}  // namespace app
