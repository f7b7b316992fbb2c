// A reminder reaches a real notification server (dunst) on a private session bus under Xvfb.
#include "core/engine.h"
#include "core/game_object.h"
#include "core/wall_clock.h"
#include "platform/desktop_notifier.h"
#include "platform/local_notification_service.h"
#include "tests/render/xvfb_fixture.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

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
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        ::pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    for (int waited = 0; waited < milliseconds && !done(); waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return done();
}

TEST(DesktopNotificationTest, AReminderDueInTwoSecondsIsShownByTheDesktopsNotificationServer) {
    ASSERT_TRUE(render::test::PrepareDisplay()) << "no X display";
    engine::test::TemporaryFolder dir("st-bus");
    const std::string socket = (dir.path() / "bus").string();
    std::ofstream(dir.path() / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path=" << socket << "</listen><auth>EXTERNAL</auth>"
           "<policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
    ChildProcess bus({"dbus-daemon", "--nofork", "--config-file=" + (dir.path() / "bus.conf").string()});
    ASSERT_TRUE(bus.started());
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(socket); }, 10000)) << "the private bus did not start";
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);

    std::ofstream(dir.path() / "dunstrc") << "[global]\n    idle_threshold = 0\n";
    ChildProcess server({"dunst", "-config", (dir.path() / "dunstrc").string()});
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(WaitFor([] { return Output("timeout 3 dunstctl count displayed 2>/dev/null") == "0"; }, 10000))
        << "dunst did not take the notification service on the private bus";

    engine::test::TemporaryFolder data("st-notify");
    {
        engine::Engine engine(engine::EngineOptions::WithDataDir(data.path()));
        auto* service = engine::GameObject::Create("Notifications")->AddComponent<platform::LocalNotificationService>();
        service->Initialize({});
        platform::GameNotification reminder;
        reminder.Title = "We miss you!";
        reminder.Body = "You've been away for 12 hours";
        reminder.Group = "reminder_channel1";
        reminder.DeliveryTime = engine::WallClock::Now() + std::chrono::seconds(2);
        service->ScheduleNotification(reminder);

        const auto started = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(Output("timeout 3 dunstctl count displayed"), "0") << "not before its time";
        ASSERT_TRUE(WaitFor(
            [&] {
                engine.Frame(1.0 / 60.0);
                return service->schedule().scheduled.empty();
            },
            10000));
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
        EXPECT_EQ(service->schedule().shownOnDesktop.size(), 1u);
        EXPECT_TRUE(WaitFor([] { return Output("timeout 3 dunstctl count displayed") == "1"; }, 5000))
            << "the notification server shows nothing";

        service->CancelAllNotifications();  // closes what the desktop shows of the game
        EXPECT_TRUE(WaitFor([] { return Output("timeout 3 dunstctl count displayed") == "0"; }, 5000));
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
