#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace app {

// A designer's funnel of an analytics file: per level, how often it was started, completed, failed
// and abandoned, and the highest attempt number seen. Lines that are not analytics events (a line
// torn by a crash, anything foreign) are counted and described, never fatal.
class AnalyticsFunnel {
public:
    struct Level {
        int starts = 0;
        int completions = 0;
        int failures = 0;
        int abandons = 0;
        int attempts = 0;
    };

    void Read(std::istream& in);

    const std::map<int, Level>& Levels() const { return levels; }
    int EventCount() const { return events; }
    // Each skipped line as "line N: why".
    const std::vector<std::string>& Skipped() const { return skipped; }

private:
    // Empty when the line was counted, else why it was not.
    std::string Take(const std::string& line);

    std::map<int, Level> levels;
    int events = 0;
    std::vector<std::string> skipped;
};

}  // namespace app
