// Command lines as the program reads them: the input is an argument vector, split at NUL bytes. Every
// command line is parsed and its command checked; the commands whose work is short and stays in the
// sandbox then run to their end: validate without --play, report and roster export of a file in the
// sandbox, and roster import. The others open a window or play levels, seconds of work under the
// sanitizers, so it is their checks that are fuzzed. Every run ends with 0, 1 or 2, and a refusal or
// a failure says so on stderr under the command's name; a check creates no file, and an import that
// is refused leaves the content as it was.
// It all happens in a private folder made at start, the current folder while inputs run; the content
// read is a copy there (MERGEFRONT_CONTENT), which roster import may rewrite, and each input starts
// from the same files. No display is given.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/Command.h"
#include "app/CommandLine.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/HeapBound.h"
#include "fuzz/ProgramOutput.h"

namespace {

namespace fs = std::filesystem;

// Enough for any command with all of its options; one input stays small.
constexpr std::size_t kMaxArguments = 24;
constexpr std::size_t kMaxArgumentBytes = 256;

// The files each input starts with in the work folder: records to import, events to report.
constexpr const char* kRecords = "records.json";
constexpr const char* kEvents = "events.ndjson";

struct Sandbox {
    fs::path root;
    fs::path work;
    fs::path roster;  // the content copy's roster.json
    std::string shippedRoster;
    std::string records;
    std::string events;
    std::unique_ptr<ProgramOutput> output;
};

Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) FuzzGame::Fault("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) FuzzGame::Fault("cannot write " + path.string());
}

// The work folder as every input finds it, and the content copy's roster as shipped.
void Reset(const Sandbox& sandbox) {
    for (const fs::directory_entry& entry : fs::directory_iterator(sandbox.work))
        fs::remove_all(entry.path());
    WriteFile(sandbox.work / kRecords, sandbox.records);
    WriteFile(sandbox.work / kEvents, sandbox.events);
    WriteFile(sandbox.roster, sandbox.shippedRoster);
}

std::set<std::string> WorkFiles(const Sandbox& sandbox) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(sandbox.work))
        names.insert(entry.path().filename().string());
    return names;
}

void MakeSandbox() {
    Sandbox& sandbox = TheSandbox();
    std::string pattern = (fs::temp_directory_path() / "mergefront-commandline-XXXXXX").string();
    if (!mkdtemp(pattern.data())) FuzzGame::Fault("cannot make the sandbox folder");
    sandbox.root = pattern;
    sandbox.work = sandbox.root / "work";
    fs::create_directories(sandbox.work);
    fs::create_directories(sandbox.root / "tmp");
    fs::copy(MERGEFRONT_CONTENT_DIR, sandbox.root / "content", fs::copy_options::recursive);
    sandbox.roster = sandbox.root / "content" / "roster.json";
    sandbox.shippedRoster = ReadFile(sandbox.roster);
    sandbox.records = ReadFile(fs::path(MERGEFRONT_FUZZ_SEEDS_DIR) / "roster" / "shipped.json");
    sandbox.events = ReadFile(fs::path(MERGEFRONT_FUZZ_SEEDS_DIR) / "analytics" / "run.ndjson");
    sandbox.output = std::make_unique<ProgramOutput>(sandbox.root.string());

    setenv("MERGEFRONT_CONTENT", (sandbox.root / "content").c_str(), 1);
    setenv("TMPDIR", (sandbox.root / "tmp").c_str(), 1);
    setenv("HOME", sandbox.root.c_str(), 1);
    setenv("XDG_DATA_HOME", sandbox.root.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (chdir(sandbox.work.c_str()) != 0) FuzzGame::Fault("cannot enter the sandbox");
    std::atexit([] { fs::remove_all(TheSandbox().root); });
}

// The program's name, then the input's arguments.
std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"mergefront"};
    if (size == 0) return arguments;
    std::string next;
    for (std::size_t at = 0; at <= size && arguments.size() <= kMaxArguments; ++at) {
        if (at == size || data[at] == 0) {
            arguments.push_back(next);
            next.clear();
        } else if (next.size() < kMaxArgumentBytes) {
            next.push_back(static_cast<char>(data[at]));
        }
    }
    return arguments;
}

// A file the run may read whole or write: in the work folder, which holds only plain files.
bool InSandbox(const std::string& path) {
    const fs::path named(path);
    if (named.empty() || named.is_absolute()) return false;
    for (const fs::path& part : named) {
        if (part == "..") return false;
    }
    return true;
}

// The commands whose work is bounded and stays in the sandbox.
bool RunsToItsEnd(const app::CommandOptions& options) {
    if (const auto* validate = std::get_if<app::ValidateOptions>(&options)) return !validate->play;
    if (const auto* report = std::get_if<app::ReportOptions>(&options)) return InSandbox(report->file);
    if (const auto* roster = std::get_if<app::RosterOptions>(&options))
        return !roster->exportRecords || InSandbox(roster->file);
    return false;
}

// A line of stderr that starts with the program's name, as "mergefront sim: ..." or "mergefront: ...".
bool SaysWhy(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("mergefront", 0) == 0 && line.size() > 10 && (line[10] == ':' || line[10] == ' ') &&
            line.find(": ") != std::string::npos)
            return true;
    }
    return false;
}

std::string Shown(const std::vector<std::string>& arguments) {
    std::string shown;
    for (const std::string& argument : arguments) {
        if (!shown.empty()) shown += ' ';
        shown += "'" + argument + "'";
    }
    return shown;
}

struct Outcome {
    int exitCode = 0;
    std::optional<app::CommandOptions> options;
    bool ran = false;
};

Outcome RunCommandLine(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    Outcome outcome;
    outcome.options = app::Parse(static_cast<int>(arguments.size()), argv.data(), outcome.exitCode);
    if (!outcome.options) return outcome;
    const std::unique_ptr<app::Command> command = app::CommandFor(*outcome.options);
    if (const std::optional<int> refused = command->Check()) {
        outcome.exitCode = *refused;
        return outcome;
    }
    if (!RunsToItsEnd(*outcome.options)) return outcome;
    outcome.ran = true;
    outcome.exitCode = command->Run();
    return outcome;
}

void CheckOutcome(const Outcome& outcome, const std::vector<std::string>& arguments,
                  const ProgramOutput& output, const Sandbox& sandbox,
                  const std::set<std::string>& filesBefore) {
    const std::string what = "the command line " + Shown(arguments);
    if (outcome.exitCode < 0 || outcome.exitCode > 2)
        FuzzGame::Fault(what + " ended with " + std::to_string(outcome.exitCode) + ", not 0, 1 or 2");
    // validate's report of broken rules is its output, on stdout, each naming the file.
    const bool validate = outcome.options && std::holds_alternative<app::ValidateOptions>(*outcome.options);
    if (outcome.exitCode != 0 && !SaysWhy(output.Err()) && !(validate && !output.Out().empty()))
        FuzzGame::Fault(what + " ended with " + std::to_string(outcome.exitCode) +
                        " without a message naming the command; stderr: " + output.Err());
    if (!outcome.ran && WorkFiles(sandbox) != filesBefore)
        FuzzGame::Fault(what + " made files in its checks, before any work");
    const bool import = outcome.options && std::holds_alternative<app::RosterOptions>(*outcome.options) &&
                        !std::get<app::RosterOptions>(*outcome.options).exportRecords;
    if (import && outcome.exitCode != 0 && ReadFile(sandbox.roster) != sandbox.shippedRoster)
        FuzzGame::Fault(what + " was refused but changed the content's roster");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzGame::Quiet();
    MakeSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Sandbox& sandbox = TheSandbox();
    Reset(sandbox);
    const std::set<std::string> filesBefore = WorkFiles(sandbox);
    std::vector<std::string> arguments = Arguments(data, size);
    const std::vector<std::string> given = arguments;
    Outcome outcome;
    {
        const HeapBound::Input measured;
        sandbox.output->Catch([&] { outcome = RunCommandLine(arguments); });
    }
    CheckOutcome(outcome, given, *sandbox.output, sandbox, filesBefore);
    return 0;
}
