/*
 * Hands the reminder table to the notification manager, one entry at a time, when the shared
 * instance starts; a duplicate instance schedules nothing.
 */
#include "notifications/daily_retention_caller.h"

#include "core/system/debug_extensions.h"
#include "core/scene/game_object.h"
#include "notifications/notification_manager.h"
#include "platform/notifications/local_notification_service.h"

#include <exception>

namespace game {

void DailyRetentionCaller::Awake() {
    ClaimWholeRunInstance();
}

void DailyRetentionCaller::Start() {
    if (!IsSharedInstance()) return;
    NotificationManager* notifications = NotificationManager::Instance();
    // Start does not try again, so if the service is not initialised by now, this call schedules
    // no reminders.
    if (!notifications || !notifications->manager || !notifications->manager->Initialized()) return;
    try {
        for (const Reminder& reminder : kReminders)
            notifications->RetentionReminderTest(reminder.delaySeconds, kTitle, reminder.body, reminder.id);
    } catch (const std::exception& error) {
        engine::DebugExtensions::LogError(error.what());
    }
}

}  // namespace game
