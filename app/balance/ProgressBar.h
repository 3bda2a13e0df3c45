#pragma once

#include <chrono>
#include <cstdio>

namespace app {

// A one-line bar of runs done on a terminal, redrawn at most a few times a second; silent when the
// stream is not a terminal, so that logs and pipes get no control characters.
class ProgressBar {
public:
    ProgressBar(std::FILE* stream, int total);
    // Clears the line it drew.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Show(int done);

private:
    std::FILE* stream;
    bool shown;
    int total;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastDrawn;
};

}  // namespace app
