/*
 * Spawns a program directly from its argument list, drains its error stream through a pipe when
 * the caller wants it, then reaps it and turns its wait status into one number. The read must
 * finish before the wait, since a child blocked on a full pipe would never exit.
 */
#include "platform/device/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {

int ProgramRun::Run(const std::vector<std::string>& argv, std::string* errors) {
    if (argv.empty()) return kNotStarted;
    std::vector<char*> arguments;
    // posix_spawnp wants non-const pointers; they point into argv's strings, which outlive the
    // call.
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // Without a caller to hand them to, what it says on its error stream goes nowhere too,
    // so a program that leaves a child running behind it (Detach) is not waited for.
    int errorPipe[2] = {-1, -1};
    if (errors && ::pipe2(errorPipe, O_CLOEXEC) != 0) return kNotStarted;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errors) posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
    else posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    std::string said;
    // The parent's write end has to go first, or the read below would never see the end of the
    // stream.
    if (errors) {
        ::close(errorPipe[1]);
        char buffer[512];
        for (ssize_t n; spawned == 0 && (n = ::read(errorPipe[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            // Past the limit the stream is still read but dropped, so the child can keep writing.
            // The last append may overshoot: 4095 bytes plus 512 makes 4607 at most.
            if (said.size() < 4096) said.append(buffer, static_cast<size_t>(n));
        }
        ::close(errorPipe[0]);
    }
    if (spawned != 0) return kNotStarted;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return kNotStarted;
    }
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
    if (errors) *errors = said;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A program ended by SIGKILL, signal 9, gives 137.
    return 128 + WTERMSIG(status);
}

bool ProgramRun::Detach(const std::vector<std::string>& argv) {
    std::vector<std::string> detached{"setsid", "--fork"};
    detached.insert(detached.end(), argv.begin(), argv.end());
    // The status is that of setsid, which forks and exits without waiting for the program.
    return Run(detached) == 0;
}

}  // namespace platform
