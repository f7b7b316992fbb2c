#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "platform/notifications/notification_schedule.h"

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
// Once a program is named (ArrangeClosedGameReminders), every change of the schedule and the
// service's end give the reminders still to come systemd user timers (ReminderTimers) that
// show them through `--show-notification` while the game is closed. While the service runs
// it holds the data folder's "notifications.lock", so a timer that fires then leaves the
// reminder to it.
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

    // What the player said to "Remind you to play?", kept in the preferences. Timers are
    // written only after Yes; No removes them. A running game shows a due notification only
    // after Yes too; otherwise it moves on unseen.
    enum class RemindersAnswer { NotAsked = 0, Yes = 1, No = 2 };
    static constexpr const char* kRemindersAnswerKey = "RemindersAnswer";
    static RemindersAnswer PlayersAnswer();
    // Keeps the answer; the live service arranges or removes the timers on its next frame.
    static void AnswerReminders(bool yes);

    // The game's executable that the timers run; empty (the default, as in tests): no timers.
    static void ArrangeClosedGameReminders(std::filesystem::path program);
    // --remove-reminders: the timers of every data folder; 0 when done, 1 when a step failed.
    static int RemoveEveryReminder();
    // `--show-notification KEY --data-dir DIR`: shows that reminder if it is still scheduled
    // and due, moves it on as the running service would and arranges the timers again.
    // 0 when shown or when there is nothing to show (cancelled, not due, the game running);
    // 1 when the desktop could not show it (it stays scheduled).
    static int ShowScheduled(const std::filesystem::path& dataDir, uint64_t key);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class PendingNotification;
    ScheduledNotification* Find(uint64_t key);
    void Save();
    // Shows the notifications whose time has come.
    void DeliverDue();
    // Shows `it` on the desktop and moves on: a rescheduled one by days past `now` when
    // `repeat` (the running game), any other out of the schedule. A timer's call does not
    // repeat: the daily reminder comes again only once the game has run again. False when
    // the desktop could not show it (it stays).
    static bool ShowAndMoveOn(NotificationSchedule& schedule, std::vector<ScheduledNotification>::iterator& it,
                              NotificationClock::time_point now, bool repeat);
    // The moving on alone, for a notification that is not to be shown.
    static void MoveOn(NotificationSchedule& schedule, std::vector<ScheduledNotification>::iterator& it,
                       NotificationClock::time_point now, bool repeat);
    // The timers of `schedule` when `allowed`, else none of this data folder.
    static void ArrangeTimers(const std::filesystem::path& dataDir, const NotificationSchedule& schedule, bool allowed);
    bool RemindersAllowed() const { return PlayersAnswer() == RemindersAnswer::Yes; }

    NotificationSchedule schedule_;
    bool initialized_ = false;
    std::filesystem::path dataDir_;
    bool timersStale_ = false;
    bool refusalLogged_ = false;
    bool saveFailing_ = false;  // said once, until a save works again
    int answersSeen_ = 0;  // of answerCount: a new answer arranges the timers again
    int lockFile_ = -1;
    double nextDeliveryAttempt_ = 0;
};

}  // namespace platform
