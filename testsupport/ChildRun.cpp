/*
 * Starts the built program as a child process and collects its end exactly once. The constructor
 * spawns it, and the waiting and killing calls go through Reap, which records the exit code and
 * peak memory and then forgets the process id.
 */
#include "testsupport/ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace testsupport {

ChildRun::ChildRun(const std::vector<std::string>& arguments, const std::string& outputFile) {
    std::vector<std::string> all{MERGEFRONT_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of `all`, so `all` must not change until the spawn has
    // returned.
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Needs the open before it: error output copies the descriptor that already points to the
    // file, so both streams share it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildRun::~ChildRun() {
    Kill();
}

// With WNOHANG a running child makes wait4 return 0, hence false at once; with 0 the call blocks.
// Clearing pid afterwards keeps Kill from signalling an id the system may have reused.
bool ChildRun::Reap(int options) {
    if (ended) return true;
    if (pid <= 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, options, &usage) != pid) return false;
    ended = true;
    pid = -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    peakKilobytes = usage.ru_maxrss;
    return true;
}

bool ChildRun::WaitFor(std::chrono::microseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!Reap(WNOHANG)) {
        // A child that never started ends the wait at once instead of using up the limit.
        if (pid <= 0 || std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

void ChildRun::Wait() {
    Reap(0);
}

void ChildRun::Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    Reap(0);
}

}  // namespace testsupport
