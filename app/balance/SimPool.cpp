/*
 * Play is a single-threaded loop that fills free slots with forked children, polls their pipes,
 * and reaps each child once both its streams have ended. ArgumentsFor builds the command line that
 * a child passes to main. Results are handed over in the order children finish, not the order of
 * runs, and the callbacks run in the parent between polls, so a slow one delays reading.
 */
#include "app/balance/SimPool.h"

#include <poll.h>

#include <memory>
#include <utility>

#include "app/balance/ChildProcess.h"

namespace app {

namespace {

constexpr int kPollMilliseconds = 100;
// A run of several levels gives up after this many tries a level on average: a level the bot cannot
// win must end the run, not hold it for ever.
constexpr int kTriesPerLevel = 10;

struct Playing {
    SimPool::Run run;
    std::unique_ptr<ChildProcess> child;
};

// Acts on whatever event poll reports, not just POLLIN, because a closed pipe may show only as a
// hang-up and must still be read to find its end.
void ReadReady(std::vector<Playing>& playing, const std::vector<pollfd>& ready) {
    for (const pollfd& entry : ready) {
        if (entry.revents == 0) continue;
        for (Playing& one : playing) {
            if (one.child->OutputFd() == entry.fd) one.child->ReadOutput();
            if (one.child->ErrorFd() == entry.fd) one.child->ReadError();
        }
    }
}

// Rebuilt for every poll, as streams that have ended drop out and new children add theirs.
std::vector<pollfd> Streams(const std::vector<Playing>& playing) {
    std::vector<pollfd> streams;
    for (const Playing& one : playing)
        for (const int fd : {one.child->OutputFd(), one.child->ErrorFd()})
            if (fd >= 0) streams.push_back({fd, POLLIN, 0});
    return streams;
}

}  // namespace

// Strips trailing newlines first, so "a\nb\n" gives "b" and not an empty line.
std::string SimPool::Finished::LastErrorLine() const {
    std::string text = errors;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty()) return "the simulator failed and said nothing";
    const std::size_t newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

SimPool::SimPool(Main main, std::string program, std::vector<std::string> simArguments, int jobs)
    : main(std::move(main)), program(std::move(program)), simArguments(std::move(simArguments)), jobs(jobs) {}

std::vector<std::string> SimPool::ArgumentsFor(const Run& run) const {
    std::vector<std::string> arguments{
        program, "sim", "--level", std::to_string(run.level), "--seed", std::to_string(run.seed)};
    // Levels 3 to 7 make a span of 5, hence at most 50 tries.
    const int span = run.lastLevel - run.level + 1;
    if (span == 1) {
        arguments.insert(arguments.end(), {"--levels", "1"});
    } else {
        arguments.insert(arguments.end(), {"--levels", std::to_string(span * kTriesPerLevel), "--until-level",
                                           std::to_string(run.lastLevel)});
    }
    arguments.insert(arguments.end(), simArguments.begin(), simArguments.end());
    return arguments;
}

bool SimPool::Play(const std::vector<Run>& runs, const std::function<void(const Finished&)>& finished,
                   const std::function<void(int)>& progress, const std::function<bool()>& stopRequested) {
    std::vector<Playing> playing;
    std::size_t next = 0;
    int done = 0;
    bool stopping = false;
    progress(done);
    while ((!stopping && next < runs.size()) || !playing.empty()) {
        if (!stopping && stopRequested()) {
            // Asked to stop, each child ends its level, removes its save and is read to its end.
            stopping = true;
            for (Playing& one : playing) one.child->Terminate();
        }
        while (!stopping && playing.size() < static_cast<std::size_t>(jobs) && next < runs.size()) {
            const Run& run = runs[next++];
            // Capturing run by reference is fine here: the body runs in the forked copy while the
            // constructor is still on the stack.
            auto child = std::make_unique<ChildProcess>([this, &run] {
                std::vector<std::string> arguments = ArgumentsFor(run);
                std::vector<char*> argv;
                for (std::string& argument : arguments) argv.push_back(argument.data());
                argv.push_back(nullptr);
                return main(static_cast<int>(arguments.size()), argv.data());
            });
            // A run that could not start is still reported and counted, so done reaches the number
            // of runs; its slot stays free for the next.
            if (!child->Running()) {
                finished({run, -1, {}, child->Error()});
                progress(++done);
                continue;
            }
            playing.push_back({run, std::move(child)});
        }
        std::vector<pollfd> streams = Streams(playing);
        // The timeout bounds how long a stop request waits when the children are quiet. An
        // interrupted poll returns -1 and the loop just goes round again.
        if (poll(streams.data(), streams.size(), kPollMilliseconds) > 0) ReadReady(playing, streams);
        for (auto one = playing.begin(); one != playing.end();) {
            if (!one->child->StreamsEnded()) {
                ++one;
                continue;
            }
            // Reaping waits for the exit, so it comes only after both streams have ended; a child
            // blocked on a full pipe would otherwise never exit.
            const int exitCode = one->child->Reap();
            // Once stopping, results are dropped, since a run cut short would count as a real one.
            if (!stopping) {
                finished({one->run, exitCode, one->child->Output(), one->child->Errors()});
                progress(++done);
            }
            one = playing.erase(one);
        }
    }
    return !stopping;
}

}  // namespace app
