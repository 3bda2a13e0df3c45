/*
 * Reads an analytics file and prints a table with one row per level. Refusal opens the file into
 * the member stream `in` and Work reads from that stream, so Work must follow a Refusal that
 * returned nothing. The table goes to stdout and the note on skipped lines to stderr, so
 * redirected output holds just the report.
 */
#include "app/ReportCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/AnalyticsFunnel.h"
#include "app/ExitCode.h"

namespace app {

namespace {

void PrintTable(const AnalyticsFunnel& funnel) {
    std::printf("%6s %7s %12s %9s %9s %9s\n", "level", "starts", "completions", "failures", "abandons",
                "attempts");
    for (const auto& [number, level] : funnel.Levels())
        std::printf("%6d %7d %12d %9d %9d %9d\n", number, level.starts, level.completions, level.failures,
                    level.abandons, level.attempts);
}

void PrintSkipped(const AnalyticsFunnel& funnel, const std::string& file) {
    if (funnel.SkippedCount() == 0) return;
    std::fprintf(stderr, "mergefront report: skipped %lld line(s) of %s that are not analytics events:\n",
                 funnel.SkippedCount(), file.c_str());
    for (const std::string& example : funnel.SkippedExamples())
        std::fprintf(stderr, "  %s\n", example.c_str());
    // SkippedExamples may hold fewer lines than were skipped: with 12 skipped and 5 examples, the
    // last line says 7 more.
    const long long more = funnel.SkippedCount() - static_cast<long long>(funnel.SkippedExamples().size());
    if (more > 0) std::fprintf(stderr, "  ... and %lld more\n", more);
}

}  // namespace

ReportCommand::ReportCommand(ReportOptions options) : options(std::move(options)) {}

std::optional<int> ReportCommand::Refusal() {
    std::error_code ignored;
    // Folders are caught by name because on Linux opening one for reading can succeed and fail
    // only at the first read. An error from this check is ignored: a missing file gives false, and
    // the open below then reports the reason.
    if (std::filesystem::is_directory(options.file, ignored)) {
        std::fprintf(stderr, "mergefront report: %s is a folder, not an analytics file\n",
                     options.file.c_str());
        return kExitBadInput;
    }
    in.open(options.file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mergefront report: cannot read %s: %s\n", options.file.c_str(),
                     std::strerror(errno));
        return kExitBadInput;
    }
    return std::nullopt;
}

int ReportCommand::Work() {
    AnalyticsFunnel funnel;
    funnel.Read(in);
    // bad() marks a real read error, unlike the end-of-file state that a full read leaves. It is
    // tested before any printing, so a partly read file yields no table.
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
