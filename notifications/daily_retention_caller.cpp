/*
 * Keeps one instance alive across scenes and lets it queue the reminders through the notification
 * manager. The manager's service must already be initialised when Start runs: otherwise Start
 * returns without scheduling, and nothing here tries again.
 */
#include "notifications/daily_retention_caller.h"

#include "core/debug_extensions.h"
#include "core/dont_destroy_on_load_instance.h"
#include "core/game_object.h"
#include "notifications/notification_manager.h"
#include "platform/local_notification_service.h"

#include <exception>

namespace game {

void DailyRetentionCaller::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoadInstance::KeepObjectAlive(*this);
    } else if (instance.get() != this) {
        engine::Object::Destroy(gameObject());
    }
}

void DailyRetentionCaller::OnDestroy() {
    // A duplicate being destroyed must not unregister the kept instance.
    if (instance.get() == this) instance.reset();
}

void DailyRetentionCaller::Start() {
    // A duplicate that still reaches Start must not schedule the reminders a second time.
    if (instance.get() != this) return;
    NotificationManager* notifications = NotificationManager::Instance();
    if (!notifications || !notifications->manager || !notifications->manager->Initialized()) return;
    try {
        for (const Reminder& reminder : kReminders)
            notifications->RetentionReminderTest(reminder.delaySeconds, kTitle, reminder.body, reminder.id);
    } catch (const std::exception& error) {
        engine::DebugExtensions::LogError(error.what());
    }
}

}  // namespace game
