#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace app {

// A forked copy of this process running one function, its standard output and error read through
// pipes while it runs. The caller polls OutputFd()/ErrorFd() and calls Read* when they
// are readable; once both are at their end, Reap() waits for the exit.
class ChildProcess {
public:
    // Runs `body` in the copy, which ends with its result as the exit code (70 when it throws) and
    // runs none of this process's exit handlers; a copy skips the loading and linking of a new
    // program. For a single-threaded caller only. On failure the object is not Running() and Error()
    // says why.
    explicit ChildProcess(const std::function<int()>& body);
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
    // The pipes of the two streams, or false with Error() saying why not.
    bool OpenStreams(int (&out)[2], int (&err)[2]);
    // Closes the child's ends, then keeps the read ends of a started child or closes them too.
    void Started(int (&out)[2], int (&err)[2], bool started);
    static void ReadInto(int& fd, std::string& into);

    pid_t pid = -1;
    int outFd = -1;
    int errFd = -1;
    std::string output;
    std::string errors;
    std::string error;
};

}  // namespace app
