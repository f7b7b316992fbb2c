/*
 * Runs the notification objects inside a real engine on a temporary data folder and checks the
 * schedule they leave in memory, on disk and in the log. Apart from the delivery time test, each
 * test builds a NotificationRun, whose constructor wires the objects and runs the first frames,
 * and then reads the run's service or a log capture. The pinned clock and the permission answer
 * live outside any run. A test that checks times pins the clock before building its run, because
 * the reminders are scheduled during construction.
 */
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/flow/wall_clock.h"
#include "notifications/crashlytics_init.h"
#include "notifications/daily_retention_caller.h"
#include "notifications/notification_instance.h"
#include "notifications/notification_manager.h"
#include "platform/notifications/local_notification_service.h"
#include "platform/device/runtime_permissions.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace game {
namespace {

using platform::NotificationClock;
using std::chrono::seconds;

// A local time of day as the device's clock would give it.
NotificationClock::time_point Local(int year, int month, int day, int hour, int minute, int second) {
    // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies. The zero left by the
    // initializer would claim standard time and could shift a summer time by an hour.
    local.tm_isdst = -1;
    return NotificationClock::from_time_t(std::mktime(&local));
}

// One start of the game on a data folder that outlives it: the notification objects as the
// start scene has them, started by the first frame.
class NotificationRun {
public:
    // The engine is built in the initializer list, so it already exists when the body creates the
    // game objects.
    explicit NotificationRun(const std::filesystem::path& dataDir)
        : engine_(std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dataDir))) {
        auto* object = engine::GameObject::Create("NotificationManager");
        // The object stays inactive until both components are on it and the service knows its
        // retention caller, so nothing starts half wired.
        object->SetActive(false);
        service = object->AddComponent<platform::LocalNotificationService>();
        manager = object->AddComponent<NotificationManager>();
        auto* caller = engine::GameObject::Create("DailyRetentionCaller");
        // This object is handed to the service while inactive, and the constructor does not
        // activate it.
        caller->SetActive(false);
        caller->AddComponent<DailyRetentionCaller>();
        service->dailyRetentionCaller = caller;
        object->SetActive(true);
        // After these frames the three reminders are in the schedule, so tests may read it as soon
        // as the constructor returns.
        engine_->RunFrames(2);
    }
    engine::Engine& engine() { return *engine_; }

    // Borrowed pointers into the engine's scene, to be used only while this run exists.
    platform::LocalNotificationService* service = nullptr;
    NotificationManager* manager = nullptr;

private:
    // Destroying the run ends the engine with it, while the data folder belongs to the test and
    // stays for a next start.
    std::unique_ptr<engine::Engine> engine_;
};

class NotificationTest : public ::testing::Test {
protected:
    // The pin is static, so without this reset it would carry over into later tests.
    void TearDown() override { engine::WallClock::Pin(std::nullopt); }
    engine::test::TemporaryFolder dir;
    const NotificationClock::time_point start = Local(2026, 3, 10, 8, 0, 0);
};

// The second start finds the first one's reminders in the folder, yet three entries are left
// rather than six, all timed from the second start.
TEST_F(NotificationTest, TwoStartsAnHourApartLeaveTheThreeRemindersOfTheSecond) {
    engine::WallClock::Pin(start);
    { NotificationRun first(dir.path()); }
    // The first run ended with its block, so the two engines never exist together.
    engine::WallClock::Pin(start + std::chrono::hours(1));
    NotificationRun second(dir.path());
    const auto& scheduled = second.service->schedule().scheduled;
    ASSERT_EQ(scheduled.size(), 3u);
    const int ids[] = {3, 4, 5};
    // Seconds from the second start at 09:00 on March 10. Unless the zone changes its clocks in
    // between, they fall at 21:00 that day, 08:00 on the 11th and 07:40 on the 17th.
    const long delays[] = {43200, 82800, 600000};
    const char* bodies[] = {"You've been away for 12 hours", "You've been away for 1 day", "You've been away for 7 day"};
    for (size_t i = 0; i < 3; ++i) {
        const auto& n = scheduled[i].notification;
        EXPECT_EQ(n.Id, ids[i]);
        EXPECT_EQ(n.DeliveryTime, start + std::chrono::hours(1) + seconds(delays[i]));
        EXPECT_EQ(n.Title, "We miss you!");
        EXPECT_EQ(n.Body, bodies[i]);
        EXPECT_EQ(n.Group, "reminder_channel1");
        EXPECT_EQ(n.SmallIcon, "icon_0");
        EXPECT_EQ(n.LargeIcon, "icon_1");
        EXPECT_FALSE(n.BadgeNumber.has_value());
        EXPECT_FALSE(scheduled[i].reschedule);
    }
    // Kept in the data folder as well, with the three channels in their order.
    const auto stored = platform::NotificationSchedule::Load(dir.path() / platform::NotificationSchedule::kFileName);
    // The file is read while the second run is still alive, so the schedule must be saved without
    // waiting for shutdown.
    EXPECT_EQ(stored.scheduled.size(), 3u);
    ASSERT_EQ(stored.channels.size(), 3u);
    EXPECT_EQ(stored.channels[0].Id, "game_channel0");
    EXPECT_EQ(stored.channels[1].Name, "News");
    EXPECT_EQ(stored.channels[2].Description, "Reminder notifications");
    EXPECT_EQ(stored.channels[2].VibrationPattern, (std::vector<long>{0, 400, 200, 400}));
}

// The fixed time drops fractions: 9.7 hours and 0.9 minutes mean 09:00, not 09:42. A time equal to
// now still counts as today, and one second later it moves to the next day, across a month or year
// end too.
TEST_F(NotificationTest, AFixedTimeOfDayIsTodayUntilItHasPassed) {
    struct Case {
        const char* what;
        NotificationClock::time_point now;
        NotificationClock::time_point expected;
    };
    const Case cases[] = {
        {"a minute before", Local(2026, 3, 10, 8, 59, 0), Local(2026, 3, 10, 9, 0, 0)},
        {"the very second", Local(2026, 3, 10, 9, 0, 0), Local(2026, 3, 10, 9, 0, 0)},
        {"a second after", Local(2026, 3, 10, 9, 0, 1), Local(2026, 3, 11, 9, 0, 0)},
        {"late on a month's last day", Local(2026, 4, 30, 21, 15, 0), Local(2026, 5, 1, 9, 0, 0)},
        {"late on the year's last day", Local(2026, 12, 31, 23, 0, 0), Local(2027, 1, 1, 9, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationInstance::DeliveryTime(NotificationInstance::FixTime, {9.7f, 0.9f, 0}, c.now), c.expected)
            << c.what;
    // The additive mode counts from now and keeps the fraction of a second: 1 hour and 30 minutes
    // are 5400 seconds, plus 500 milliseconds.
    EXPECT_EQ(NotificationInstance::DeliveryTime(NotificationInstance::AdditiveTime, {1, 30, 0.5f}, start),
              start + seconds(5400) + std::chrono::milliseconds(500));
}

TEST_F(NotificationTest, AConfiguredNotificationGoesOnItsChannelAndAnEmptyChannelIsTheGamesOwn) {
    engine::WallClock::Pin(start);
    NotificationRun run(dir.path());
    auto* instance = engine::GameObject::Create("DailyRewardReminder")->AddComponent<NotificationInstance>();
    instance->uniqueId = 6;
    // No timing mode is set here, and the default counts from now, giving a delivery 30 seconds
    // after the pinned start.
    instance->timeInHoursAndMinutesAndSeconds = {0, 0, 30};
    instance->notificationChannel_Type = NotificationInstance::ReminderToOpenGameChannel;
    instance->doRepeat = true;
    instance->notificationTitle = "Daily reward";
    // The instance schedules itself during this frame. It has to run before the direct send so
    // that the entries land at indexes 3 and 4, behind the three reminders.
    run.engine().Frame(1.0 / 60.0);
    run.manager->SendNotification("t", "b", start + std::chrono::hours(1), 9, 2, false, "", "s", "l");
    const auto& scheduled = run.service->schedule().scheduled;
    ASSERT_EQ(scheduled.size(), 5u);
    EXPECT_EQ(scheduled[3].notification.Group, "reminder_channel1");
    EXPECT_EQ(scheduled[3].notification.DeliveryTime, start + seconds(30));
    EXPECT_TRUE(scheduled[3].reschedule);
    EXPECT_EQ(scheduled[4].notification.Group, "game_channel0");
    EXPECT_EQ(scheduled[4].notification.BadgeNumber, 2);
}

TEST_F(NotificationTest, ALaterManagerRemovesItsOwnObject) {
    NotificationRun run(dir.path());
    auto* later = engine::GameObject::Create("LaterManager");
    later->AddComponent<NotificationManager>();
    // The reference turns empty once its object is destroyed, so it can be tested after the frame,
    // when the raw pointer may dangle.
    engine::Ref<engine::GameObject> laterRef = later;
    run.engine().Frame(1.0 / 60.0);
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(NotificationManager::Instance(), run.manager);
}

// A lock file that cannot be opened (a read-only folder; here a folder in its place, which
// stops root too) is said as such, not blamed on another game.
TEST_F(NotificationTest, ALockFileThatCannotBeOpenedIsNotBlamedOnAnotherGame) {
    std::filesystem::create_directories(dir.path() / "notifications.lock");
    // Capturing starts before the run is built, because the lock is opened during its
    // construction.
    engine::LogCapture log;
    NotificationRun run(dir.path());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot open the notifications' lock in " + dir.path().string()));
    EXPECT_FALSE(log.Contains("Another game"));
}

// Every change saves the schedule: a file that cannot be written (a full disk; here a folder
// in its place) is said once, then once when it can be written again, and a new failure anew.
TEST_F(NotificationTest, AScheduleThatCannotBeWrittenIsSaidOnceUntilItCanBe) {
    const std::filesystem::path file = dir.path() / "notifications.json";
    // The inner folder keeps the obstacle from being empty, so a plain remove cannot clear it and
    // make room for the file.
    std::filesystem::create_directories(file / "in the way");
    // The reminders of the start already fail to be saved, so the capture has to be in place
    // before the run.
    engine::LogCapture log;
    NotificationRun run(dir.path());
    // Counts matching lines, not matches: a line holding the fragment twice adds one.
    auto count = [&](std::string_view fragment) {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    };
    auto scheduleOne = [&] { run.service->ScheduleNotification(*run.service->CreateNotification()); };
    for (int i = 0; i < 5; ++i) scheduleOne();
    EXPECT_EQ(count("could not be kept"), 1);
    EXPECT_EQ(count("Cannot write " + file.string()), 1) << "the cause, within that one line";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    std::filesystem::remove_all(file);
    // The first save after the obstacle is gone reports the recovery, and the second must stay
    // silent.
    scheduleOne();
    scheduleOne();
    EXPECT_EQ(count("The notification schedule is kept again in " + file.string()), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));

    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in the way");
    scheduleOne();
    scheduleOne();
    // The count covers the whole capture: one line from the first failure and one from this one.
    EXPECT_EQ(count("could not be kept"), 2) << "a new failure is said again";
}

TEST_F(NotificationTest, ThePermissionRequestLogsItsAnswer) {
    NotificationRun run(dir.path());
    auto* asker = engine::GameObject::Create("Crashlytics")->AddComponent<CrashlyticsInit>();
    struct Case {
        std::optional<platform::RuntimePermissions::Answer> answer;
        const char* line;
    };
    const Case cases[] = {
        {platform::RuntimePermissions::Answer::Granted, "permission granted!!"},
        {platform::RuntimePermissions::Answer::Denied, "android.permission.POST_NOTIFICATIONS PermissionCallbacks_PermissionDenied"},
        {platform::RuntimePermissions::Answer::DeniedAndDontAskAgain, "android.permission.POST_NOTIFICATIONS PermissionDeniedAndDontAskAgain"},
    };
    // The pin comes before the capture and each case has its own capture, so the single line
    // expected is the one written by this request.
    for (const Case& c : cases) {
        platform::RuntimePermissions::Pin(c.answer);
        engine::LogCapture log;
        asker->AskForNotificationRequest();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
    // Unpinned, the player's answer to the reminders question.
    platform::RuntimePermissions::Pin(std::nullopt);
    // A plain no gives the same line as Denied, not the one for don't ask again.
    for (const auto& [yes, line] : {std::pair{true, "permission granted!!"},
                                    std::pair{false, "android.permission.POST_NOTIFICATIONS PermissionCallbacks_PermissionDenied"}}) {
        platform::LocalNotificationService::AnswerReminders(yes);
        engine::LogCapture log;
        asker->AskForNotificationRequest();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, line);
    }
}

}  // namespace
}  // namespace game
