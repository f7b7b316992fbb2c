// The reminders of a closed game on a real systemd user manager: the game closes, its timer
// fires, the game's own `--show-notification` shows the reminder on a real notification
// server (dunst on a private bus under Xvfb), and cancelled reminders lose their timers.
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/flow/wall_clock.h"
#include "platform/notifications/local_notification_service.h"
#include "platform/notifications/reminder_timers.h"
#include "tests/render/notification_desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::LocalNotificationService;
using platform::NotificationSchedule;
using render::test::DisplayedNotifications;
using render::test::WaitFor;

// A systemd user manager of the test's own: its runtime and unit folders in `home`, in a
// mount namespace of its own where /run/systemd/system exists (systemd refuses to run as a
// user instance where the system was not booted with it, as in a container).
class PrivateUserManager {
public:
    // The folders and variables have to be in place before the manager starts, since a child
    // process takes its environment at launch. The test process keeps the same variables, so its
    // own systemctl calls reach this manager.
    explicit PrivateUserManager(const std::filesystem::path& home)
        : runtime_(home / "runtime"), config_(home / "config"), data_(home / "share") {
        std::filesystem::create_directories(runtime_);
        // A runtime folder is expected to be open to its owner only.
        std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
        std::filesystem::create_directories(config_);
        std::filesystem::create_directories(data_);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        // The manager keeps its timers' stamps in its data folder: the test's, not the user's.
        setenv("XDG_DATA_HOME", data_.c_str(), 1);
        // The tmpfs covers just /run/systemd where that exists, and all of /run otherwise. The &&
        // chain starts systemd only if the mount worked, and exec puts it in the shell's place, so
        // the child process held here is the manager itself.
        manager_.emplace(std::vector<std::string>{
            "unshare", "--mount", "--", "sh", "-c",
            "if [ -d /run/systemd ]; then t=/run/systemd; else t=/run; fi; "
            "mount -t tmpfs tmpfs \"$t\" && mkdir -p /run/systemd/system && exec /lib/systemd/systemd --user"});
        // Both sockets are needed: systemctl talks to the manager through "private", and the
        // notification server uses "bus". If either fails to appear in time, ready() stays false
        // and the tests skip.
        ready_ = manager_->started() && WaitFor([&] {
            return std::filesystem::exists(runtime_ / "systemd" / "private") && std::filesystem::exists(runtime_ / "bus");
        }, 10000);
    }
    // The manager is stopped while its folders still exist, then the variables go, so later tests
    // in this process do not look for a manager that has ended.
    ~PrivateUserManager() {
        manager_.reset();
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    bool ready() const { return ready_; }
    // The constructor does not create this folder. One test relies on that to prove that nothing
    // was written.
    std::filesystem::path unitDir() const { return config_ / "systemd" / "user"; }
    // The session bus the manager starts for its services (dbus.socket).
    std::string sessionBus() const { return "unix:path=" + (runtime_ / "bus").string(); }

    // The timers the manager has of ours ("" when none).
    static std::string TimersNamed(const std::string& prefix) {
        std::string timers;
        // A row names both the timer and the service it starts, so matches are kept only if they
        // end in ".timer": a row with P1.timer and P1.service adds just "P1.timer ". Rows come
        // sorted by next firing time, so the result is in that order too.
        std::string listing = render::test::Output("systemctl --user list-timers --all --no-legend --plain 2>/dev/null");
        for (size_t at = listing.find(prefix); at != std::string::npos; at = listing.find(prefix, at + 1)) {
            const size_t end = listing.find_first_of(" \n", at);
            const std::string name = listing.substr(at, end - at);
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".timer") == 0) timers += name + " ";
        }
        return timers;
    }

private:
    std::filesystem::path runtime_;
    std::filesystem::path config_;
    std::filesystem::path data_;
    // Optional so that the process can be launched in the constructor's body, after the
    // environment is set.
    std::optional<render::test::ChildProcess> manager_;
    bool ready_ = false;
};

// The body holds characters that mean something to a shell or a systemd unit: quotes, $, % and a
// semicolon. The delivery time is absolute and is counted from this call, not from the moment of
// scheduling.
platform::GameNotification Reminder(const std::string& title, std::chrono::seconds delay) {
    platform::GameNotification reminder;
    reminder.Title = title;
    reminder.Body = "Body with \"quotes\", $HOME and %h; rm -rf ~";
    reminder.Group = "reminder_channel1";
    reminder.DeliveryTime = engine::WallClock::Now() + delay;
    return reminder;
}

// Follows two reminders through a whole life: scheduled by an open game, one shown after closing,
// both cleared by a second run on the same data folder.
TEST(ReminderTimersDesktopTest, AClosedGamesReminderIsShownByItsTimerAndCancelledOnesLoseTheirs) {
    // Declared first so that it is destroyed last: the manager and the notification server end
    // before their folders are deleted.
    engine::test::TemporaryFolder home("st-user");
    PrivateUserManager manager(home.path());
    if (!manager.ready()) GTEST_SKIP() << "no systemd user manager can be started here (unshare --mount needs root)";
    // As on a desktop: the notification server on the session bus the user manager runs.
    render::test::NotificationDesktop desktop(manager.sessionBus());
    ASSERT_TRUE(desktop.ready()) << "no X display, session bus or notification server";

    // The path carries a space, %, $ and quotes, so the timers work only if such characters
    // survive on their way through the units.
    const auto data = home.path() / "saves 100% $HOME \"mine\"";
    std::filesystem::create_directories(data);
    // Built from the same data folder, program and unit folder as the game uses, so it gives the
    // unit names to expect.
    const platform::ReminderTimers names(data, ST_GAME_EXECUTABLE, manager.unitDir());
    // This setting is static and has to be made before the engine starts. It is cleared at the end
    // so that it does not reach the next test.
    LocalNotificationService::ArrangeClosedGameReminders(ST_GAME_EXECUTABLE);
    uint64_t soonKey = 0;
    uint64_t laterKey = 0;
    {
        engine::Engine engine(engine::EngineOptions::WithDataDir(data));
        auto* service = engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationService>();
        service->Initialize({});
        LocalNotificationService::AnswerReminders(true);
        // Four seconds leave time to close the game before the reminder is due, and twenty hours
        // keep the second one pending for the whole test.
        soonKey = service->ScheduleNotification(Reminder("Your bus is waiting!", std::chrono::seconds(4))).key();
        laterKey = service->ScheduleNotification(Reminder("Come back tomorrow", std::chrono::hours(20))).key();
        engine.Frame(1.0 / 60.0);
        // The sooner timer comes first because the listing is sorted by firing time. One frame
        // after scheduling is enough for both to be loaded.
        EXPECT_EQ(PrivateUserManager::TimersNamed(names.unitPrefix()),
                  names.UnitName(soonKey) + ".timer " + names.UnitName(laterKey) + ".timer ");
    }  // the game closes before the first reminder is due
    EXPECT_EQ(DisplayedNotifications(), "0");

    const auto scheduleFile = data / NotificationSchedule::kFileName;
    EXPECT_TRUE(WaitFor([] { return DisplayedNotifications() == "1"; }, 20000)) << "the timer showed nothing";
    // The file is loaded anew at each poll because another process, started by the timer, changes
    // it. The shown reminder leaves "scheduled" and is counted in "shownOnDesktop".
    EXPECT_TRUE(WaitFor([&] { return NotificationSchedule::Load(scheduleFile).scheduled.size() == 1; }, 5000));
    EXPECT_EQ(NotificationSchedule::Load(scheduleFile).scheduled.front().key, laterKey);
    EXPECT_EQ(NotificationSchedule::Load(scheduleFile).shownOnDesktop.size(), 1u);
    // Removing the timer is a separate step from saving the schedule, so it gets its own wait.
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(manager.unitDir() / (names.UnitName(soonKey) + ".timer")); },
                        5000))
        << "the shown reminder's timer stays";
    // Showing one reminder removes only its own units; the other's have to stay.
    EXPECT_TRUE(std::filesystem::exists(manager.unitDir() / (names.UnitName(laterKey) + ".service")));

    {
        // A new engine on the same data folder stands for the next launch. Cancelling there has to
        // reach the reminders of the earlier run, both the pending one and the one already on
        // screen.
        engine::Engine engine(engine::EngineOptions::WithDataDir(data));
        auto* service = engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationService>();
        service->Initialize({});
        service->CancelAllNotifications();
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(PrivateUserManager::TimersNamed(names.unitPrefix()), "");
        EXPECT_TRUE(WaitFor([] { return DisplayedNotifications() == "0"; }, 5000)) << "the shown one stays on screen";
    }
    // Checked once more after closing, since the game must not write the cancelled timer again on
    // its way out.
    EXPECT_FALSE(std::filesystem::exists(manager.unitDir() / (names.UnitName(laterKey) + ".timer")));
    LocalNotificationService::ArrangeClosedGameReminders({});
}

// Units of ours in the unit folder and its timers.target.wants ("" when none).
std::string UnitFiles(const std::filesystem::path& unitDir) {
    // A folder that does not exist gives an empty range through the error code, so the result is
    // "" before anything is written. An enabled timer can appear twice, as file and as link, and
    // the order is unspecified, so callers only compare with "".
    std::string files;
    std::error_code error;
    for (const auto& folder : {unitDir, unitDir / "timers.target.wants"})
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().filename().string().rfind("shuttle-trails-", 0) == 0) files += entry.path().filename().string() + " ";
    return files;
}

// No notification server is started, since only the unit files matter here.
TEST(ReminderTimersDesktopTest, NothingIsWrittenBeforeYesAndNoRemovesTheTimers) {
    engine::test::TemporaryFolder home("st-user");
    PrivateUserManager manager(home.path());
    if (!manager.ready()) GTEST_SKIP() << "no systemd user manager can be started here (unshare --mount needs root)";
    const auto data = home.path() / "data";
    std::filesystem::create_directories(data);
    LocalNotificationService::ArrangeClosedGameReminders(ST_GAME_EXECUTABLE);
    {
        engine::Engine engine(engine::EngineOptions::WithDataDir(data));
        auto* service = engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationService>();
        service->Initialize({});
        // Scheduled before the player has answered: the reminder is kept, but no unit may be
        // written for it yet.
        service->ScheduleNotification(Reminder("We miss you!", std::chrono::hours(12)));
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(LocalNotificationService::PlayersAnswer(), LocalNotificationService::RemindersAnswer::NotAsked);
        EXPECT_FALSE(std::filesystem::exists(manager.unitDir())) << "a first start that was not answered wrote units";

        // Nothing is scheduled again after the yes, so the units that appear belong to the
        // reminder already waiting.
        LocalNotificationService::AnswerReminders(true);
        engine.Frame(1.0 / 60.0);
        EXPECT_NE(UnitFiles(manager.unitDir()), "");
        LocalNotificationService::AnswerReminders(false);
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(UnitFiles(manager.unitDir()), "") << "no leaves units behind";
    }  // and closing the game after no writes none
    EXPECT_EQ(UnitFiles(manager.unitDir()), "");
    LocalNotificationService::ArrangeClosedGameReminders({});
}

// Once the program is gone no game can tidy up, so the first timer to fire has to clear the units
// of the reminder that is not yet due as well.
TEST(ReminderTimersDesktopTest, ATimerWhoseGameIsGoneRemovesEveryUnitOfItsFolder) {
    engine::test::TemporaryFolder home("st-user");
    PrivateUserManager manager(home.path());
    if (!manager.ready()) GTEST_SKIP() << "no systemd user manager can be started here (unshare --mount needs root)";
    const auto data = home.path() / "data";
    std::filesystem::create_directories(data);
    // The game as a package installs it, then removed before the reminder's time.
    const auto program = home.path() / "games" / "shuttle-trails";
    std::filesystem::create_directories(program.parent_path());
    // A link stands in for the installed program, so deleting it later leaves the real executable
    // alone.
    std::filesystem::create_symlink(ST_GAME_EXECUTABLE, program);
    LocalNotificationService::ArrangeClosedGameReminders(program);
    {
        engine::Engine engine(engine::EngineOptions::WithDataDir(data));
        auto* service = engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationService>();
        service->Initialize({});
        LocalNotificationService::AnswerReminders(true);
        service->ScheduleNotification(Reminder("Soon", std::chrono::seconds(3)));
        service->ScheduleNotification(Reminder("Tomorrow", std::chrono::hours(20)));
        engine.Frame(1.0 / 60.0);
    }
    // Without units here, the wait for an empty folder below would pass without proving anything.
    ASSERT_NE(UnitFiles(manager.unitDir()), "");
    std::filesystem::remove(program);
    EXPECT_TRUE(WaitFor([&] { return UnitFiles(manager.unitDir()).empty(); }, 20000))
        << "left behind: " << UnitFiles(manager.unitDir());
    // The manager can keep a timer loaded after its file is deleted, so the loaded timers are
    // checked apart from the files.
    const platform::ReminderTimers names(data, program, manager.unitDir());
    EXPECT_TRUE(WaitFor([&] { return PrivateUserManager::TimersNamed(names.unitPrefix()).empty(); }, 5000))
        << "still loaded: " << PrivateUserManager::TimersNamed(names.unitPrefix());
    LocalNotificationService::ArrangeClosedGameReminders({});
}

TEST(ReminderTimersDesktopTest, RemoveRemindersRemovesTheTimersOfEveryDataFolder) {
    engine::test::TemporaryFolder home("st-user");
    PrivateUserManager manager(home.path());
    if (!manager.ready()) GTEST_SKIP() << "no systemd user manager can be started here (unshare --mount needs root)";
    LocalNotificationService::ArrangeClosedGameReminders(ST_GAME_EXECUTABLE);
    // Each round runs a full game on its own data folder and closes it at the end of the body,
    // leaving one pending reminder per folder.
    for (const char* folder : {"one", "two"}) {
        const auto data = home.path() / folder;
        std::filesystem::create_directories(data);
        engine::Engine engine(engine::EngineOptions::WithDataDir(data));
        auto* service = engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationService>();
        service->Initialize({});
        LocalNotificationService::AnswerReminders(true);
        service->ScheduleNotification(Reminder("Tomorrow", std::chrono::hours(20)));
        engine.Frame(1.0 / 60.0);
    }
    LocalNotificationService::ArrangeClosedGameReminders({});
    ASSERT_NE(UnitFiles(manager.unitDir()), "");
    // The real executable runs as a process of its own and is told of neither data folder, so it
    // has to find the units by itself. A result of 0 means that it ran and exited with success.
    EXPECT_EQ(std::system((std::string(ST_GAME_EXECUTABLE) + " --remove-reminders >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(UnitFiles(manager.unitDir()), "");
    // The bare prefix covers both data folders, unlike the unitPrefix() used for a single one.
    EXPECT_EQ(PrivateUserManager::TimersNamed("shuttle-trails-"), "");
}

}  // namespace
