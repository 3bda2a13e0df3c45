#pragma once

#include <cstddef>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace app {

// A designer's funnel of an analytics file: per level, how often it was started, completed, failed
// and abandoned, and the highest attempt number seen. Lines that are not analytics events (a line
// torn by a crash, anything foreign) are counted and the first few described, never fatal. The file
// is read in pieces: a line longer than kMaxLineBytes is skipped without being held, so that no
// input, however long, costs more than that much memory.
class AnalyticsFunnel {
public:
    static constexpr std::size_t kMaxLineBytes = 1u << 20;
    // Skipped lines described; the rest are only counted.
    static constexpr std::size_t kDescribedSkips = 5;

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
    long long SkippedCount() const { return skippedCount; }
    // The first skipped lines, each as "line N: why".
    const std::vector<std::string>& SkippedExamples() const { return skipped; }

private:
    // The end of one line: counted, or skipped with why.
    void Finish(const std::string& line, bool overlong, bool torn, long long number);
    void Skip(long long number, const std::string& why);
    // Empty when the line was counted, else why it was not.
    std::string Take(const std::string& line);

    std::map<int, Level> levels;
    int events = 0;
    long long skippedCount = 0;
    std::vector<std::string> skipped;
};

}  // namespace app
