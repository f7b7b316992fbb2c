#pragma once

// A desktop's notification side for tests: a private session bus with a real notification
// server (dunst) on the Xvfb display, and the small process helpers the tests use with it.
#include "tests/render/xvfb_fixture.h"
#include "tests/support/temporary_folder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace render::test {

// A program started for the test and stopped (by its own id) when the object goes.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~ChildProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// What a fixed command prints (the test's own commands, no outside input).
inline std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        ::pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

inline bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    for (int waited = 0; waited < milliseconds && !done(); waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return done();
}

// How many notifications the server shows now ("" when it does not answer).
inline std::string DisplayedNotifications() { return Output("timeout 3 dunstctl count displayed 2>/dev/null"); }

// The bus and the server, started by the constructor (the bus only when `bus` is empty, else
// the server joins that one); DBUS_SESSION_BUS_ADDRESS points at the bus while the object
// lives. `ready()` says whether both came up.
class NotificationDesktop {
public:
    explicit NotificationDesktop(const std::string& bus = "") : dir_("st-bus") {
        if (!PrepareDisplay()) return;
        if (!bus.empty()) {
            address_ = bus;
            StartServer();
            return;
        }
        socket_ = (dir_.path() / "bus").string();
        address_ = "unix:path=" + socket_;
        std::ofstream(dir_.path() / "bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path=" << socket_ << "</listen><auth>EXTERNAL</auth>"
               "<policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
        bus_.emplace(std::vector<std::string>{"dbus-daemon", "--nofork", "--config-file=" + (dir_.path() / "bus.conf").string()});
        if (!bus_->started() || !WaitFor([&] { return std::filesystem::exists(socket_); }, 10000)) return;
        StartServer();
    }
    ~NotificationDesktop() {
        server_.reset();
        bus_.reset();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    bool ready() const { return ready_; }
    const std::string& address() const { return address_; }

private:
    void StartServer() {
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        std::ofstream(dir_.path() / "dunstrc") << "[global]\n    idle_threshold = 0\n";
        server_.emplace(std::vector<std::string>{"dunst", "-config", (dir_.path() / "dunstrc").string()});
        ready_ = server_->started() && WaitFor([] { return DisplayedNotifications() == "0"; }, 10000);
    }

    engine::test::TemporaryFolder dir_;
    std::string socket_;
    std::string address_;
    std::optional<ChildProcess> bus_;
    std::optional<ChildProcess> server_;
    bool ready_ = false;
};

}  // namespace render::test
