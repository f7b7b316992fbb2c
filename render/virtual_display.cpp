/*
 * Gives the process an X display: the one DISPLAY already names, or an Xvfb child that reports its
 * chosen number through a pipe. The child's pid is kept only for a server started here, so Stop
 * leaves a display that was there before alone.
 */
#include "render/virtual_display.h"

#include "core/system/logger.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace render {

bool VirtualDisplay::Ensure(int timeoutMilliseconds) {
    if (const char* existing = std::getenv("DISPLAY"); existing && *existing) {
        display_ = existing;
        return true;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        engine::Logger::Error(std::string("Xvfb: no pipe: ") + std::strerror(errno));
        return false;
    }
    // Only the read end closes on exec. The write end has to stay open across the spawn, because
    // the child writes to it by the number in -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(fds[1]);
    // -noreset: by default the server resets when its last client goes, and a window opened
    // during that reset (a test's second window) is refused with "x11 not available".
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, a child that dies early ends the pipe, and the read below
    // returns 0 instead of waiting out the timeout.
    close(fds[1]);
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified, and Stop would signal whatever it held.
        pid_ = -1;
        close(fds[0]);
        engine::Logger::Error(std::string("Xvfb cannot start: ") + std::strerror(spawned));
        return false;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd poller{fds[0], POLLIN, 0};
    // The number can arrive in pieces, so only the newline ends it: "99\n" becomes ":99".
    while (number.find('\n') == std::string::npos && poll(&poller, 1, timeoutMilliseconds) > 0) {
        char buffer[16];
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        engine::Logger::Error("Xvfb did not come up within " + std::to_string(timeoutMilliseconds) + " ms");
        Stop();
        return false;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", display_.c_str(), 1);
    engine::Logger::Info("Xvfb started on display " + display_);
    return true;
}

void VirtualDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits for the server to exit and reaps it, so no zombie stays behind.
    waitpid(pid_, &status, 0);
    pid_ = -1;
    unsetenv("DISPLAY");
}

}  // namespace render
