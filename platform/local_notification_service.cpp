#include "platform/local_notification_service.h"

#include "core/engine.h"
#include "core/game_object.h"
#include "core/logger.h"
#include "core/time.h"
#include "core/wall_clock.h"
#include "platform/desktop_notifier.h"

#include <algorithm>

namespace platform {

void PendingNotification::SetReschedule(bool reschedule) {
    if (ScheduledNotification* scheduled = service_->Find(key_)) {
        scheduled->reschedule = reschedule;
        service_->Save();
    }
}

bool PendingNotification::Reschedule() const {
    const ScheduledNotification* scheduled = service_->Find(key_);
    return scheduled && scheduled->reschedule;
}

std::filesystem::path LocalNotificationService::ScheduleFile() {
    return engine::Engine::Current().dataDir() / NotificationSchedule::kFileName;
}

void LocalNotificationService::Awake() { schedule_ = NotificationSchedule::Load(ScheduleFile()); }

void LocalNotificationService::Initialize(std::vector<NotificationChannel> channels) {
    initialized_ = true;
    if (dailyRetentionCaller) dailyRetentionCaller->SetActive(true);
    schedule_.channels = std::move(channels);
    Save();
    // A desktop grants notifications to every program; there is nothing to ask.
}

std::optional<GameNotification> LocalNotificationService::CreateNotification() const {
    if (!initialized_) return std::nullopt;
    return GameNotification{};
}

PendingNotification LocalNotificationService::ScheduleNotification(GameNotification notification) {
    const uint64_t key = schedule_.nextKey++;
    schedule_.scheduled.push_back({key, std::move(notification), false});
    Save();
    return PendingNotification(this, key);
}

void LocalNotificationService::CancelAllNotifications() {
    for (uint32_t shown : schedule_.shownOnDesktop) DesktopNotifier::Close(shown);
    schedule_.shownOnDesktop.clear();
    schedule_.scheduled.clear();
    Save();
}

ScheduledNotification* LocalNotificationService::Find(uint64_t key) {
    auto it = std::find_if(schedule_.scheduled.begin(), schedule_.scheduled.end(),
                           [key](const ScheduledNotification& s) { return s.key == key; });
    return it == schedule_.scheduled.end() ? nullptr : &*it;
}

void LocalNotificationService::Save() {
    if (!schedule_.Save(ScheduleFile())) engine::Logger::Error("The notification schedule could not be kept");
}

void LocalNotificationService::Update() {
    if (engine::Time::realtimeAsDouble() < nextDeliveryAttempt_) return;
    DeliverDue();
}

void LocalNotificationService::DeliverDue() {
    const auto now = engine::WallClock::Now();
    bool changed = false;
    for (auto it = schedule_.scheduled.begin(); it != schedule_.scheduled.end();) {
        if (it->notification.DeliveryTime > now) {
            ++it;
            continue;
        }
        const auto shown = DesktopNotifier::Show(it->notification, it->notification.SmallIcon);
        if (!shown) {
            // Kept for a later try; the failure is in the log.
            nextDeliveryAttempt_ = engine::Time::realtimeAsDouble() + kRetryAfterFailureSeconds;
            break;
        }
        schedule_.shownOnDesktop.push_back(*shown);
        changed = true;
        if (it->reschedule) {
            while (it->notification.DeliveryTime <= now) it->notification.DeliveryTime += std::chrono::hours(24);
            ++it;
        } else {
            it = schedule_.scheduled.erase(it);
        }
    }
    if (changed) Save();
}

}  // namespace platform
