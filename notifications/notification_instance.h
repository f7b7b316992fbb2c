#pragma once

#include "core/scene/behaviour.h"
#include "core/math/vector3.h"
#include "platform/notifications/game_notification.h"

#include <string>

namespace game {

// One notification configured with the scene, scheduled when its scene starts: a delay from
// now, or a time of day (today, or tomorrow once that time has gone).
class NotificationInstance : public engine::Behaviour {
public:
    enum TimeToTriggerType { AdditiveTime = 0, FixTime = 1 };
    enum NotificationChannel_Type { DailyRewardChannel = 0, ReminderToOpenGameChannel = 1, DefaultChannel = 2 };
    using Time = platform::NotificationClock::time_point;

    Time notificationTimeToSend{};
    int uniqueId = 0;
    engine::Vector3 timeInHoursAndMinutesAndSeconds;  // hours, minutes, seconds
    TimeToTriggerType timeToTriggerType = AdditiveTime;
    NotificationChannel_Type notificationChannel_Type = DefaultChannel;
    bool doRepeat = false;
    std::string notificationTitle;
    std::string notificationSubtitleText;

    const std::string& channelId();
    // Reads and writes "LastIdAssigned" (default 100), for handing out notification ids.
    static int lastIdAssigned();
    static void SetLastIdAssigned(int id);

    // When a notification of this kind configured at `now` (local time) is delivered.
    static Time DeliveryTime(TimeToTriggerType type, engine::Vector3 hoursMinutesSeconds, Time now);

    void Start() override;

private:
    std::string _channelId;
};

}  // namespace game
