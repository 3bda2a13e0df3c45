#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

// The built mergefront program started from an argument vector, its standard output and error going
// to a file, so that a test can let it run, kill it at a moment of its choosing, and see how it ended.
class ChildRun {
public:
    ChildRun(const std::vector<std::string>& arguments, const std::string& outputFile);
    // Kills it if it still runs.
    ~ChildRun();
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    bool Started() const { return pid > 0 || ended; }
    // True once it has ended, by itself or killed, within `limit`.
    bool WaitFor(std::chrono::microseconds limit);
    // Waits for it to end however long it takes.
    void Wait();
    // Dies at once, as in a crash or a power cut of the process alone.
    void Kill();

    bool Ended() const { return ended; }
    // The exit code; -1 after a signal.
    int ExitCode() const { return exitCode; }
    // The largest resident memory it had, in kilobytes.
    long PeakKilobytes() const { return peakKilobytes; }

private:
    bool Reap(int options);

    pid_t pid = -1;
    bool ended = false;
    int exitCode = -1;
    long peakKilobytes = 0;
};

}  // namespace testsupport
