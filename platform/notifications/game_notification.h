/*
 * Plain data for channels and notifications, filled in by callers and held in the schedule; to
 * show one, the desktop sender reads only its Title, Body and Group.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using NotificationClock = std::chrono::system_clock;

// How a channel's notifications appear, as the local notification service's styles go.
enum class NotificationImportance { None = 0, NoSound = 2, Default = 3, Popup = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    bool HighPriority = false;
    LockScreenVisibility LockScreen = LockScreenVisibility::Private;
    std::vector<long> VibrationPattern;  // milliseconds
};

// A DeliveryTime left unset is the clock's epoch, which lies in the past, so such a notification
// is due at once.
struct GameNotification {
    std::string Title;
    std::string Body;
    std::string Group;  // the channel id
    NotificationClock::time_point DeliveryTime;
    std::string SmallIcon;
    std::string LargeIcon;
    // Separate from the key under which the schedule finds a notification.
    std::optional<int> Id;
    std::optional<int> BadgeNumber;
};

}  // namespace platform
