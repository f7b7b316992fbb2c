// The reminders of a closed game as systemd user timers: what reaches the unit files, and
// what happens where no user manager answers. The timers on a real user manager are shown
// in tests/render/reminder_timers_window_test.cpp.
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/flow/wall_clock.h"
#include "platform/notifications/local_notification_service.h"
#include "platform/notifications/reminder_timers.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using engine::test::TemporaryFolder;
using platform::NotificationSchedule;
using platform::ReminderTimers;

// Points systemctl --user at a runtime folder where no manager listens, for the test's length.
class NoUserManager {
public:
    // The bus address is cleared as well as the runtime folder being moved, since an inherited
    // address would still lead to the real session bus.
    NoUserManager() : runtime_("st-no-manager") {
        Keep("XDG_RUNTIME_DIR", runtime_.path().c_str());
        Keep("DBUS_SESSION_BUS_ADDRESS", nullptr);
    }
    // A variable that was set gets its old value back, and one that was absent is removed again
    // rather than left as an empty string.
    ~NoUserManager() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // no longer be valid after setenv or unsetenv. A null value means the variable is to be unset.
    void Keep(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Declared before the saved values, and destroyed only after the destructor's body has run, so
    // the environment stops pointing at the folder before the folder goes.
    TemporaryFolder runtime_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Builds a schedule with one reminder under key 7, due the given delay from now; a negative delay
// makes it overdue. The title and body hold quotes, a shell substitution and a percent specifier,
// text that would matter if it ever reached a unit file or a shell.
NotificationSchedule OneReminderIn(std::chrono::seconds delay) {
    NotificationSchedule schedule;
    platform::GameNotification reminder;
    reminder.Title = "Title \"$(touch /tmp/x)\" %h";
    reminder.Body = "Body; rm -rf ~";
    reminder.DeliveryTime = engine::WallClock::Now() + delay;
    schedule.scheduled.push_back({7, reminder, false});
    return schedule;
}

TEST(ReminderTimersTest, PathsAreQuotedAsSystemdReadsThemAndControlCharactersRefused) {
    struct Case {
        std::string text;
        std::optional<std::string> quoted;
    };
    // Inside the quotes a percent sign and a dollar sign are doubled, since systemd would expand
    // them, and quotes and backslashes get a backslash. A line break would end the setting and
    // start a new one, so such a path yields no value at all instead of an escaped one.
    const std::vector<Case> cases = {
        {"/usr/games/shuttle-trails", "\"/usr/games/shuttle-trails\""},
        {"/home/ann/My Games", "\"/home/ann/My Games\""},
        {"/data/100% \"fun\"", "\"/data/100%% \\\"fun\\\"\""},
        {"/data/$HOME/a\\b", "\"/data/$$HOME/a\\\\b\""},
        {"/data/line\nExecStart=/bin/evil", std::nullopt},
        {"/data/tab\t", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReminderTimers::QuotedForUnitFile(c.text), c.quoted) << c.text;
}

TEST(ReminderTimersTest, UnitsCarryTheKeyAndPathsNeverTheTextAndDataFoldersKeepApart) {
    const ReminderTimers one("/data/one", "/usr/games/shuttle-trails", "/units");
    // The trailing slash names the same folder, so it must give the same prefix; otherwise one
    // data folder would own two sets of timers.
    const ReminderTimers again("/data/one/", "/usr/games/shuttle-trails", "/units");
    const ReminderTimers other("/data/two", "/usr/games/shuttle-trails", "/units");
    EXPECT_EQ(one.unitPrefix(), again.unitPrefix());
    EXPECT_NE(one.unitPrefix(), other.unitPrefix());
    // A result of 0 from rfind with start 0 means the text begins with the prefix.
    EXPECT_EQ(one.unitPrefix().rfind("shuttle-trails-", 0), 0u);
    EXPECT_EQ(one.UnitName(7), one.unitPrefix() + "7");

    const auto service = one.ServiceText(7);
    ASSERT_TRUE(service);
    // The command carries only the key and the data folder. The search stops before the closing
    // quote of the folder, so it holds whether or not a slash follows.
    EXPECT_NE(service->find("ExecStart=\"/usr/games/shuttle-trails\" --show-notification 7 --data-dir \"/data/one"),
              std::string::npos)
        << *service;
    // The time is written in UTC with the zone named, so the timer does not depend on the local
    // zone: 1798185600 seconds after the epoch is 08:00 on 25 December 2026.
    const std::string timer = one.TimerText(std::chrono::system_clock::time_point(std::chrono::seconds(1798185600)));
    EXPECT_NE(timer.find("OnCalendar=2026-12-25 08:00:00 UTC\n"), std::string::npos) << timer;
    // With this setting systemd catches up on a run that was missed while the timer was inactive,
    // such as when the machine was off.
    EXPECT_NE(timer.find("Persistent=true\n"), std::string::npos);

    // A data folder that cannot be quoted leaves the service without any text, rather than with a
    // damaged command.
    EXPECT_FALSE(ReminderTimers("/data/bad\nname", "/usr/games/shuttle-trails", "/units").ServiceText(7));
}

TEST(ReminderTimersTest, WithoutAUserManagerNothingIsWrittenAndTheLogSaysSoOnce) {
    NoUserManager none;
    TemporaryFolder units("st-units");
    // Neither of the two nested folders exists yet, so the later check shows that not even an
    // empty folder is created when the arrangement fails.
    const ReminderTimers timers("/data/one", "/usr/games/shuttle-trails", units.path() / "systemd" / "user");
    engine::LogCapture log;
    EXPECT_FALSE(timers.Arrange(OneReminderIn(std::chrono::hours(12)), engine::WallClock::Now()));
    // The second call fails in the same way but must add no second note to the log.
    EXPECT_FALSE(timers.Arrange(OneReminderIn(std::chrono::hours(12)), engine::WallClock::Now()));
    EXPECT_FALSE(std::filesystem::exists(units.path() / "systemd"));
    size_t notes = 0;
    // Each comparison adds 1 or 0, so the sum is the number of lines that hold the note.
    for (const auto& line : log.Lines())
        notes += line.text.find("reminders are shown only while the game runs") != std::string::npos;
    EXPECT_EQ(notes, 1u);
}

TEST(ReminderTimersTest, ATimersCallShowsNothingWhenTheReminderIsGoneNotDueOrTheGameRuns) {
    NoUserManager none;  // and no session bus: a reminder that had to be shown would fail
    TemporaryFolder data("st-show");
    const auto file = data.path() / NotificationSchedule::kFileName;
    ASSERT_TRUE(OneReminderIn(std::chrono::hours(2)).Save(file));

    // Key 8 is absent from the schedule, which counts as nothing to do: the result is 0, not a
    // failure.
    EXPECT_EQ(platform::LocalNotificationService::ShowScheduled(data.path(), 8), 0) << "not scheduled";
    EXPECT_EQ(platform::LocalNotificationService::ShowScheduled(data.path(), 7), 0) << "not due";
    // The early call must leave the stored reminder in place for its real time.
    EXPECT_EQ(NotificationSchedule::Load(file).scheduled.size(), 1u);

    // The same reminder is now five seconds overdue, so from here on the lock and the missing
    // desktop decide the outcome, not the time.
    ASSERT_TRUE(OneReminderIn(std::chrono::seconds(-5)).Save(file));
    {
        // A flock lock belongs to the opened file, not to the process, so holding it through this
        // descriptor blocks another open of the same file even within this test. Closing the
        // descriptor lets go of the lock.
        const int held = ::open((data.path() / "notifications.lock").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        EXPECT_EQ(platform::LocalNotificationService::ShowScheduled(data.path(), 7), 0) << "the game shows it";
        ::close(held);
    }
    // With the lock free the call gets as far as trying to show the reminder, and 1 reports that
    // this failed.
    EXPECT_EQ(platform::LocalNotificationService::ShowScheduled(data.path(), 7), 1) << "no desktop to show it on";
    EXPECT_EQ(NotificationSchedule::Load(file).scheduled.size(), 1u) << "a reminder not shown stays scheduled";
}

TEST(ReminderTimersTest, ATimersCallForAGoneDataFolderSaysSoInsteadOfBlamingARunningGame) {
    NoUserManager none;
    TemporaryFolder home("st-gone");
    engine::LogCapture log;
    // A missing data folder also has no lock file to take, so it has to be told apart from a lock
    // that is held. The two log checks below keep those cases separate.
    EXPECT_EQ(platform::LocalNotificationService::ShowScheduled(home.path() / "deleted", 7), 0);
    EXPECT_TRUE(log.Contains("is gone; its reminder timers are removed"));
    EXPECT_FALSE(log.Contains("the game is running"));
}

TEST(ReminderTimersTest, TheListingLeadsWithTheKeyShowNotificationTakes) {
    const std::string listing = OneReminderIn(std::chrono::hours(2)).Listing();
    // The listing has to open with the key, as that is the number a user passes to show a reminder
    // by hand.
    EXPECT_EQ(listing.rfind("key 7  ", 0), 0u) << listing;
}

TEST(ReminderTimersTest, ACleanupUnitRemovesTheFoldersUnitsOnlyWhenTheProgramOrTheFolderIsGone) {
    // The folder name has a percent sign and a space, which shows how the conditions write a path:
    // the percent sign is doubled, but there are no quotes around it.
    const ReminderTimers timers("/data/100% one", "/usr/games/shuttle-trails", "/home/ann/.config/systemd/user");
    const auto service = timers.ServiceText(7);
    ASSERT_TRUE(service);
    EXPECT_NE(service->find("OnFailure=" + timers.CleanupName() + "\n"), std::string::npos) << *service;
    const auto cleanup = timers.CleanupText();
    ASSERT_TRUE(cleanup);
    // The exclamation mark negates the test, and the bar makes it one of several of which a single
    // match is enough. The cleanup therefore runs if either the program or the data folder is
    // missing, and is skipped while both exist.
    EXPECT_NE(cleanup->find("ConditionPathExists=|!/usr/games/shuttle-trails\n"), std::string::npos) << *cleanup;
    EXPECT_NE(cleanup->find("ConditionPathIsDirectory=|!/data/100%% one\n"), std::string::npos) << *cleanup;
    // The pattern is limited to this folder's own prefix, so the timers of other data folders
    // stay.
    EXPECT_NE(cleanup->find("-name " + timers.unitPrefix() + "* -delete"), std::string::npos) << *cleanup;
    EXPECT_FALSE(ReminderTimers("/data/a\nb", "/usr/games/shuttle-trails", "/units").CleanupText());
}

TEST(ReminderTimersTest, ARunningGameShowsADueNotificationOnlyToAPlayerWhoSaidYes) {
    NoUserManager none;  // and no session bus: an attempt to show would be logged as failing
    TemporaryFolder data("st-said-no");
    engine::Engine engine(engine::EngineOptions::WithDataDir(data.path()));
    auto* service = engine::GameObject::Create("Notifications")->AddComponent<platform::LocalNotificationService>();
    service->Initialize({});
    platform::LocalNotificationService::AnswerReminders(false);
    // The delivery time is already a second past, so the first frame finds the notification due.
    service->ScheduleNotification(OneReminderIn(std::chrono::seconds(-1)).scheduled.front().notification);
    // Capturing starts after the setup, so the checks below see only what the frame itself logs.
    engine::LogCapture log;
    engine.Frame(1.0 / 60.0);
    // A due notification leaves the schedule even when it is not shown; otherwise it would come up
    // again on later frames.
    EXPECT_TRUE(service->schedule().scheduled.empty()) << "moved on unseen";
    EXPECT_TRUE(log.Contains("not shown: reminders are off"));
    EXPECT_FALSE(log.Contains("No session bus")) << "no attempt to show it";
}

TEST(ReminderTimersTest, TheRunningServiceHoldsTheDataFoldersLock) {
    TemporaryFolder data("st-lock");
    ASSERT_TRUE(OneReminderIn(std::chrono::seconds(-5)).Save(data.path() / NotificationSchedule::kFileName));
    {
        engine::Engine engine(engine::EngineOptions::WithDataDir(data.path()));
        // Adding the component is enough to take the lock: no frame runs and Initialize is not
        // called before the check.
        engine::GameObject::Create("Notifications")->AddComponent<platform::LocalNotificationService>();
        engine::LogCapture log;
        EXPECT_EQ(platform::LocalNotificationService::ShowScheduled(data.path(), 7), 0);
        EXPECT_TRUE(log.Contains("the game is running"));
    }
    NoUserManager none;
    // The engine and its service ended with the block above. The same overdue reminder that gave 0
    // under the lock now gives 1, because the call goes on to show it and finds no bus.
    EXPECT_EQ(platform::LocalNotificationService::ShowScheduled(data.path(), 7), 1) << "free once the game closed";
}

}  // namespace
