#pragma once

#include "core/behaviour.h"
#include "core/ref.h"
#include "platform/notification_schedule.h"

#include <filesystem>
#include <optional>

namespace engine {
class GameObject;
}

namespace platform {

class LocalNotificationService;

// The record ScheduleNotification hands back; setting its Reschedule flag is kept at once.
class PendingNotification {
public:
    PendingNotification(LocalNotificationService* service, uint64_t key) : service_(service), key_(key) {}
    void SetReschedule(bool reschedule);
    bool Reschedule() const;
    uint64_t key() const { return key_; }

private:
    LocalNotificationService* service_;
    uint64_t key_;
};

// The local notification service: channels and scheduled notifications kept in the data
// folder, so they outlive the run; a notification whose time has come while the game runs is
// shown through the desktop's notification server (DesktopNotifier). A rescheduled one comes
// again a day later. Without a session bus nothing is shown; the schedule stays.
class LocalNotificationService : public engine::Behaviour {
public:
    static constexpr double kRetryAfterFailureSeconds = 60;

    // The object holding DailyRetentionCaller; Initialize activates it.
    engine::Ref<engine::GameObject> dailyRetentionCaller;

    // Marks the service initialised, activates dailyRetentionCaller, registers the channels
    // and asks for the permission to notify (granted on a desktop).
    void Initialize(std::vector<NotificationChannel> channels);
    bool Initialized() const { return initialized_; }
    // A new empty notification; none before Initialize.
    std::optional<GameNotification> CreateNotification() const;
    PendingNotification ScheduleNotification(GameNotification notification);
    // Removes everything scheduled and closes what the desktop shows of this game.
    void CancelAllNotifications();

    const NotificationSchedule& schedule() const { return schedule_; }
    static std::filesystem::path ScheduleFile();

    void Awake() override;
    void Update() override;

private:
    friend class PendingNotification;
    ScheduledNotification* Find(uint64_t key);
    void Save();
    // Shows the notifications whose time has come.
    void DeliverDue();

    NotificationSchedule schedule_;
    bool initialized_ = false;
    double nextDeliveryAttempt_ = 0;
};

}  // namespace platform
