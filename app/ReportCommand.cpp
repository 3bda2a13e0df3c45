#include "app/ReportCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/AnalyticsFunnel.h"
#include "app/ExitCode.h"

namespace app {

namespace {

// Enough to show what kind of damage it is without flooding the terminal.
constexpr std::size_t kSkippedShown = 5;

void PrintTable(const AnalyticsFunnel& funnel) {
    std::printf("%6s %7s %12s %9s %9s %9s\n", "level", "starts", "completions", "failures", "abandons",
                "attempts");
    for (const auto& [number, level] : funnel.Levels())
        std::printf("%6d %7d %12d %9d %9d %9d\n", number, level.starts, level.completions, level.failures,
                    level.abandons, level.attempts);
}

void PrintSkipped(const AnalyticsFunnel& funnel, const std::string& file) {
    const std::vector<std::string>& skipped = funnel.Skipped();
    if (skipped.empty()) return;
    std::fprintf(stderr, "mergefront report: skipped %zu line(s) of %s that are not analytics events:\n",
                 skipped.size(), file.c_str());
    for (std::size_t i = 0; i < skipped.size() && i < kSkippedShown; ++i)
        std::fprintf(stderr, "  %s\n", skipped[i].c_str());
    if (skipped.size() > kSkippedShown)
        std::fprintf(stderr, "  ... and %zu more\n", skipped.size() - kSkippedShown);
}

}  // namespace

int RunReport(const ReportOptions& options) {
    std::error_code ignored;
    if (std::filesystem::is_directory(options.file, ignored)) {
        std::fprintf(stderr, "mergefront report: %s is a folder, not an analytics file\n",
                     options.file.c_str());
        return kExitBadInput;
    }
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mergefront report: cannot read %s: %s\n", options.file.c_str(),
                     std::strerror(errno));
        return kExitBadInput;
    }
    AnalyticsFunnel funnel;
    funnel.Read(in);
    if (in.bad()) {
        std::fprintf(stderr, "mergefront report: reading %s failed part way\n", options.file.c_str());
        return kExitBadInput;
    }
    std::printf("mergefront report: %d event(s) in %s\n", funnel.EventCount(), options.file.c_str());
    PrintTable(funnel);
    PrintSkipped(funnel, options.file);
    return kExitSuccess;
}

}  // namespace app
