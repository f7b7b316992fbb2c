#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/first_instance_wins.h"
#include "core/scene/object_template.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "platform/notifications/game_notification.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class LocalNotificationService;
}

namespace game {

// Owns the connection to the local notification service: defines the three channels,
// initialises the service, clears what earlier runs scheduled and schedules for everyone.
// One lives for the whole run; a later one removes its whole object.
class NotificationManager : public engine::Behaviour, public engine::FirstInstanceWins<NotificationManager> {
public:
    using Time = platform::NotificationClock::time_point;

    using FirstInstanceWins::instance;
    static NotificationManager* Instance() { return instance.get(); }

    static inline const std::string ChannelId = "game_channel0";
    static inline const std::string ReminderChannelId = "reminder_channel1";
    static inline const std::string NewsChannelId = "news_channel2";

    engine::Ref<platform::LocalNotificationService> manager;  // else the one on this object
    std::shared_ptr<const engine::ObjectTemplate> dailyRewardAdditivePrefab;
    int attempCount = 0;
    static inline std::string smallIconName = "icon_0";
    static inline std::string largeIconName = "icon_1";
    double shortDelay = 10;
    double longDelay = 60;
    std::string retentionIconName = "icon_0";
    std::string retentionLargeIconName = "icon_1";
    std::string eventIconName = "alarm";
    std::string eventLargeIconName = "icon_1";

    // The three channels, in the order they are created.
    static std::vector<platform::NotificationChannel> Channels();

    void Awake() override;
    void Start() override;

    void SendNotification(const std::string& title, const std::string& body, Time deliveryTime,
                          std::optional<int> uniqueId, std::optional<int> badgeNumber, bool reschedule,
                          const std::string& channelId, const std::string& smallIcon, const std::string& largeIcon);
    void RetentionReminderTest(double seconds, const std::string& _title, const std::string& _body, int unique_id);
    void ShortNote(int unique_id);
    void LongNote(int unique_id);
    void EventAlarmTest(int minutesOnTheHour, int unique_id);
    // Today, this local hour, at `minutesOnTheHour` past (possibly already gone).
    static Time GetNextEvent(int minutesOnTheHour);
    engine::Routine CancelAllPreviousNotificationsRecursive();
};

}  // namespace game
