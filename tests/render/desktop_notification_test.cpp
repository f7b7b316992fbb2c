// A reminder reaches a real notification server (dunst) on a private session bus under Xvfb.
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/flow/wall_clock.h"
#include "platform/notifications/local_notification_service.h"
#include "tests/render/notification_desktop.h"

#include <gtest/gtest.h>

namespace {

using render::test::DisplayedNotifications;
using render::test::WaitFor;

TEST(DesktopNotificationTest, AReminderDueInTwoSecondsIsShownByTheDesktopsNotificationServer) {
    // Declared first and so destroyed last: the display, bus and server outlast the engine that
    // talks to them.
    render::test::NotificationDesktop desktop;
    ASSERT_TRUE(desktop.ready()) << "no X display, private bus or notification server";

    engine::test::TemporaryFolder data("st-notify");
    {
        // The inner scope ends the engine before the data folder goes.
        engine::Engine engine(engine::EngineOptions::WithDataDir(data.path()));
        auto* service = engine::GameObject::Create("Notifications")->AddComponent<platform::LocalNotificationService>();
        service->Initialize({});
        platform::LocalNotificationService::AnswerReminders(true);
        platform::GameNotification reminder;
        reminder.Title = "We miss you!";
        reminder.Body = "You've been away for 12 hours";
        reminder.Group = "reminder_channel1";
        reminder.DeliveryTime = engine::WallClock::Now() + std::chrono::seconds(2);
        service->ScheduleNotification(reminder);

        // The clock starts after the delivery time was set, so slightly less than 2 s may be
        // measured; hence the 1900 ms bound below.
        const auto started = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(DisplayedNotifications(), "0") << "not before its time";
        // Delivery follows the wall clock, not the 1/60 s steps, so frames are run until the real
        // time has come and the reminder leaves the scheduled list.
        ASSERT_TRUE(WaitFor(
            [&] {
                engine.Frame(1.0 / 60.0);
                return service->schedule().scheduled.empty();
            },
            10000));
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
        EXPECT_EQ(service->schedule().shownOnDesktop.size(), 1u);
        // No frames run in this wait: the reminder has already been handed over, and only the
        // server's count is polled.
        EXPECT_TRUE(WaitFor([] { return DisplayedNotifications() == "1"; }, 5000))
            << "the notification server shows nothing";

        service->CancelAllNotifications();  // closes what the desktop shows of the game
        EXPECT_TRUE(WaitFor([] { return DisplayedNotifications() == "0"; }, 5000));
    }
}

}  // namespace
