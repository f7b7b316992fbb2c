#pragma once

#include "platform/notifications/game_notification.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// One notification waiting for its time. `key` tells scheduled ones apart (the game's own
// Id may repeat or be absent).
struct ScheduledNotification {
    uint64_t key = 0;
    GameNotification notification;
    bool reschedule = false;  // shown again a day later, every day
};

// The notification service's state in the data folder, so the schedule outlives the run:
// the channels, what is scheduled and what the desktop shows now. Saved whole, durably.
struct NotificationSchedule {
    static constexpr const char* kFileName = "notifications.json";

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    std::vector<uint32_t> shownOnDesktop;  // the notification server's ids
    uint64_t nextKey = 1;

    // A file that is missing reads as empty; one that does not parse is logged, kept aside
    // as "<name>.damaged" and read as empty.
    static NotificationSchedule Load(const std::filesystem::path& file);
    bool Save(const std::filesystem::path& file) const;
    // The same, saying what failed in `failure` instead of the log.
    bool Save(const std::filesystem::path& file, std::string& failure) const;
    // One line a scheduled notification, soonest first, with its time in local time.
    std::string Listing() const;
};

}  // namespace platform
