#pragma once

#include <functional>
#include <string>

// What the program writes to its standard output and error while a step runs, caught in two files of
// `folder`. The sanitizers' reports still reach the error output of the fuzzer, so that a finding
// shows them.
class ProgramOutput {
public:
    explicit ProgramOutput(const std::string& folder);
    ~ProgramOutput();
    ProgramOutput(const ProgramOutput&) = delete;
    ProgramOutput& operator=(const ProgramOutput&) = delete;

    // Runs `step` with both outputs going to the files, emptied first, then reads them.
    void Catch(const std::function<void()>& step);
    const std::string& Out() const { return out; }
    const std::string& Err() const { return err; }

private:
    int outFile = -1;
    int errFile = -1;
    int realOut = -1;
    int realErr = -1;
    std::string out;
    std::string err;
};
