/*
 * Turns a notification set up on a scene object into one request to the notification manager.
 * Start works out the delivery moment from the wall clock, picks the channel id and sends both
 * with the texts and icons; without a manager it does nothing. The last assigned id is kept
 * separately in the player preferences, and Start does not touch it.
 */
#include "notifications/notification_instance.h"

#include "core/storage/player_prefs.h"
#include "core/flow/wall_clock.h"
#include "notifications/notification_manager.h"
#include "progress/preference_keys.h"

#include <ctime>

namespace game {

// Rewritten from the enum at each call, so a changed type counts from the next call on.
const std::string& NotificationInstance::channelId() {
    switch (notificationChannel_Type) {
        case DailyRewardChannel: _channelId = NotificationManager::ChannelId; break;
        case ReminderToOpenGameChannel: _channelId = NotificationManager::ReminderChannelId; break;
        case DefaultChannel: _channelId = NotificationManager::NewsChannelId; break;
    }
    return _channelId;
}

int NotificationInstance::lastIdAssigned() { return engine::PlayerPrefs::GetInt(PreferenceKeys::kLastIdAssigned, 100); }

void NotificationInstance::SetLastIdAssigned(int id) { engine::PlayerPrefs::SetInt(PreferenceKeys::kLastIdAssigned, id); }

NotificationInstance::Time NotificationInstance::DeliveryTime(TimeToTriggerType type, engine::Vector3 hms, Time now) {
    if (type == AdditiveTime) {
        // Hours, minutes and seconds of 1, 30 and 15 make 3600 + 1800 + 15 = 5415 seconds from
        // now.
        const std::chrono::duration<double> delay(hms.x * 3600.0 + hms.y * 60.0 + hms.z);
        return now + std::chrono::duration_cast<Time::duration>(delay);
    }
    const std::time_t nowSeconds = platform::NotificationClock::to_time_t(now);
    std::tm local{};
    localtime_r(&nowSeconds, &local);
    const int h = static_cast<int>(hms.x), m = static_cast<int>(hms.y), s = static_cast<int>(hms.z);
    // The comparison is strict: at 18:30:00 a target of 18:30:00 still means today, while at
    // 18:30:01 it moves to tomorrow.
    const bool passed = local.tm_hour > h || (local.tm_hour == h && local.tm_min > m) ||
                        (local.tm_hour == h && local.tm_min == m && local.tm_sec > s);
    // mktime carries a day past the month's (and the year's) end into the next one.
    local.tm_mday += passed ? 1 : 0;
    local.tm_hour = h;
    local.tm_min = m;
    local.tm_sec = s;
    // With -1 mktime itself decides whether summer time holds on the target day, so 09:00 stays
    // 09:00 across a clock change.
    local.tm_isdst = -1;
    return platform::NotificationClock::from_time_t(std::mktime(&local));
}

void NotificationInstance::Start() {
    NotificationManager* notifications = NotificationManager::Instance();
    if (!notifications) return;
    notificationTimeToSend = DeliveryTime(timeToTriggerType, timeInHoursAndMinutesAndSeconds, engine::WallClock::Now());
    notifications->SendNotification(notificationTitle, notificationSubtitleText, notificationTimeToSend, uniqueId,
                                    std::nullopt, doRepeat, channelId(), NotificationManager::smallIconName,
                                    NotificationManager::largeIconName);
}

}  // namespace game
