#pragma once

#include <string>

namespace app {

// A save file of its own for a run that names none, gone (with its side and lock files) at the end.
// Path() is empty when no temporary file could be made.
class TemporarySave {
public:
    // The file is <temp dir>/<prefix>-XXXXXX.
    explicit TemporarySave(const std::string& prefix);
    ~TemporarySave();
    TemporarySave(const TemporarySave&) = delete;
    TemporarySave& operator=(const TemporarySave&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace app
