/*
 * Builds notifications and passes them to the local notification service. Awake finds the service
 * and claims the shared slot; Start then registers the channels and clears old notifications. The
 * reminder, note and event methods differ in text, time, channel and icons, but each ends in
 * SendNotification, which fills in the request and schedules it. Without a service they schedule
 * nothing.
 */
#include "notifications/notification_manager.h"

#include "core/scene/game_object.h"
#include "core/flow/wall_clock.h"
#include "platform/notifications/local_notification_service.h"

#include <ctime>

namespace game {

using platform::NotificationChannel;

std::vector<NotificationChannel> NotificationManager::Channels() {
    // The channels differ in id, name and description alone; a setting changed in this helper
    // changes for all three.
    auto channel = [](std::string id, std::string name, std::string description) {
        NotificationChannel c;
        c.Id = std::move(id);
        c.Name = std::move(name);
        c.Description = std::move(description);
        c.Importance = platform::NotificationImportance::Popup;
        c.CanShowBadge = true;
        c.EnableLights = false;
        c.EnableVibration = true;
        c.HighPriority = false;
        c.LockScreen = platform::LockScreenVisibility::Public;
        c.VibrationPattern = {0, 400, 200, 400};
        return c;
    };
    return {channel(ChannelId, "Game Alerts", "Game notifications"),
            channel(NewsChannelId, "News", "News and Events"),
            channel(ReminderChannelId, "Reminders", "Reminder notifications")};
}

void NotificationManager::Awake() {
    if (!manager) manager = GetComponent<platform::LocalNotificationService>();
    ClaimWholeRunInstance();
}

void NotificationManager::Start() {
    if (!IsSharedInstance() || !manager) return;
    manager->Initialize(Channels());  // activates the retention caller, which schedules later
    // Cancelling follows straight after initialising so that it comes before this run's reminders;
    // done later, it would remove them too.
    if (manager->Initialized()) manager->CancelAllNotifications();
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body, Time deliveryTime,
                                           std::optional<int> uniqueId, std::optional<int> badgeNumber,
                                           bool reschedule, const std::string& channelId,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    // This return and the one below are silent: the caller is not told that nothing was scheduled.
    if (!manager) return;
    std::optional<platform::GameNotification> notification = manager->CreateNotification();
    if (!notification) return;
    notification->Title = title;
    notification->Body = body;
    notification->Group = channelId.empty() ? ChannelId : channelId;
    notification->DeliveryTime = deliveryTime;
    notification->SmallIcon = smallIcon;
    notification->LargeIcon = largeIcon;
    notification->Id = uniqueId;
    if (badgeNumber) notification->BadgeNumber = badgeNumber;
    // The local notification is moved from here, so it must not be read after this call; the
    // repeat setting goes on what ScheduleNotification returns.
    manager->ScheduleNotification(std::move(*notification)).SetReschedule(reschedule);
}

namespace {

// The cast is needed because a duration in fractional seconds does not convert implicitly to a
// clock with integer ticks.
NotificationManager::Time SecondsFromNow(double seconds) {
    return engine::WallClock::Now() +
           std::chrono::duration_cast<platform::NotificationClock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

void NotificationManager::RetentionReminderTest(double seconds, const std::string& _title, const std::string& _body,
                                                int unique_id) {
    SendNotification(_title, _body, SecondsFromNow(seconds), unique_id, std::nullopt, false, ReminderChannelId,
                     retentionIconName, retentionLargeIconName);
}

void NotificationManager::ShortNote(int unique_id) {
    SendNotification("Thanks for playing!", "Hope you had fun!", SecondsFromNow(shortDelay), unique_id, std::nullopt,
                     false, ChannelId, smallIconName, largeIconName);
}

void NotificationManager::LongNote(int unique_id) {
    SendNotification("Play again soon!", "We miss you!", SecondsFromNow(longDelay), unique_id, std::nullopt, false,
                     ChannelId, smallIconName, largeIconName);
}

// The number goes into both the text and the time: 30 gives "It's 30 minutes after the hour" and a
// delivery at half past the current hour.
void NotificationManager::EventAlarmTest(int minutesOnTheHour, int unique_id) {
    SendNotification("Event is Starting!", "It's " + std::to_string(minutesOnTheHour) + " minutes after the hour",
                     GetNextEvent(minutesOnTheHour), unique_id, std::nullopt, false, ChannelId, eventIconName,
                     eventLargeIconName);
}

// Minute and second are replaced while the hour stays: at 14:10 and at 14:50 alike, 30 gives
// 14:30:00. mktime carries an excess over, so 75 at 14:10 gives 15:15:00.
NotificationManager::Time NotificationManager::GetNextEvent(int minutesOnTheHour) {
    const std::time_t now = platform::NotificationClock::to_time_t(engine::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_min = minutesOnTheHour;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return platform::NotificationClock::from_time_t(std::mktime(&local));
}

// Waits one second, then cancels if the service is ready and otherwise starts itself again. From a
// count of 0, restarts happen at counts 0 to 4, which makes six tries at most. The count is not
// reset here, so a later call goes on from where it stood.
engine::Routine NotificationManager::CancelAllPreviousNotificationsRecursive() {
    co_await engine::Seconds(1);
    if (manager && manager->Initialized()) {
        manager->CancelAllNotifications();
        co_return;
    }
    // The new routine checks the count after its own wait, by which time the increment below has
    // been made.
    if (attempCount <= 4) StartCoroutine(CancelAllPreviousNotificationsRecursive());
    ++attempCount;
}

}  // namespace game
