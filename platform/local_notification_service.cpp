#include "platform/local_notification_service.h"

#include "core/engine.h"
#include "core/game_object.h"
#include "core/logger.h"
#include "core/time.h"
#include "core/wall_clock.h"
#include "platform/desktop_notifier.h"
#include "platform/reminder_timers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

void PendingNotification::SetReschedule(bool reschedule) {
    // Looked up by key each time, because entries move within the vector and disappear once
    // delivered or cancelled. For a missing entry this does nothing.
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

namespace {

constexpr const char* kLockFileName = "notifications.lock";
// A timer of a reminder that is not yet due (its time moved on since) shows nothing.
constexpr auto kEarlyTimerSlack = std::chrono::seconds(60);

// Guards the program path below, which is shared by the whole process and copied out under the
// lock.
std::mutex programMutex;
std::filesystem::path closedGameProgram;

std::filesystem::path ClosedGameProgram() {
    std::lock_guard lock(programMutex);
    return closedGameProgram;
}

// A timer's call holds the lock while it shows a reminder and arranges the timers again,
// which takes a moment; the game waits that long for it before it reads the schedule.
constexpr auto kLockWait = std::chrono::seconds(10);

// The data folder's lock, held while a service runs or a timer's call works: the descriptor,
// or -1 when another still holds it after `wait`.
// The data folder's notifications lock, or -1 with why in *why: held by another game
// (*heldElsewhere), or a lock file that cannot be opened (a read-only folder).
int TakeLock(const std::filesystem::path& dataDir, std::chrono::milliseconds wait, std::string* why,
             bool* heldElsewhere) {
    *heldElsewhere = false;
    const std::filesystem::path path = dataDir / kLockFileName;
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        *why = "Cannot open the notifications' lock file " + path.string() + ": " + std::strerror(errno);
        return -1;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= until) {
            ::close(file);
            *heldElsewhere = true;
            *why = "Another game keeps the notifications of " + dataDir.string() + " locked";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return file;
}

}  // namespace

void LocalNotificationService::ArrangeClosedGameReminders(std::filesystem::path program) {
    std::lock_guard lock(programMutex);
    closedGameProgram = std::move(program);
}

void LocalNotificationService::ArrangeTimers(const std::filesystem::path& dataDir, const NotificationSchedule& schedule) {
    const std::filesystem::path program = ClosedGameProgram();
    if (program.empty()) return;
    ReminderTimers(dataDir, program, ReminderTimers::UserUnitDir()).Arrange(schedule, engine::WallClock::Now());
}

void LocalNotificationService::Awake() {
    dataDir_ = engine::Engine::Current().dataDir();
    std::string why;
    bool heldElsewhere = false;
    lockFile_ = TakeLock(dataDir_, kLockWait, &why, &heldElsewhere);
    if (lockFile_ < 0) engine::Logger::Warning(why);
    schedule_ = NotificationSchedule::Load(ScheduleFile());
}

void LocalNotificationService::OnDestroy() {
    // The game closes (or its start scene goes): from now on the timers show the reminders.
    ArrangeTimers(dataDir_, schedule_);
    // Closing the descriptor releases the lock. It comes after the timers are arranged, so a
    // timer's call cannot work on the schedule in between.
    if (lockFile_ >= 0) ::close(lockFile_);
    lockFile_ = -1;
}

int LocalNotificationService::ShowScheduled(const std::filesystem::path& dataDir, uint64_t key) {
    const std::string what = "Reminder " + std::to_string(key) + ": ";
    std::string why;
    bool heldElsewhere = false;
    const int lockFile = TakeLock(dataDir, std::chrono::milliseconds(0), &why, &heldElsewhere);
    if (lockFile < 0) {
        if (heldElsewhere) engine::Logger::Info(what + "the game is running and shows its reminders itself");
        else engine::Logger::Warning(what + why + "; nothing shown");
        return 0;
    }
    const auto file = dataDir / NotificationSchedule::kFileName;
    NotificationSchedule schedule = NotificationSchedule::Load(file);
    const auto now = engine::WallClock::Now();
    auto it = std::find_if(schedule.scheduled.begin(), schedule.scheduled.end(),
                           [key](const ScheduledNotification& s) { return s.key == key; });
    int status = 0;
    if (it == schedule.scheduled.end()) {
        engine::Logger::Info(what + "no longer scheduled, nothing to show");
    } else if (it->notification.DeliveryTime > now + kEarlyTimerSlack) {
        engine::Logger::Info(what + "not due yet, nothing to show");
    } else if (!ShowAndMoveOn(schedule, it, now)) {
        status = 1;
    } else if (!schedule.Save(file)) {
        engine::Logger::Error("The notification schedule could not be kept");
        status = 1;
    }
    ArrangeTimers(dataDir, schedule);
    ::close(lockFile);
    return status;
}

void LocalNotificationService::Initialize(std::vector<NotificationChannel> channels) {
    initialized_ = true;
    if (dailyRetentionCaller) dailyRetentionCaller->SetActive(true);
    // Replaces the whole channel list; notifications loaded from an earlier run stay scheduled.
    schedule_.channels = std::move(channels);
    Save();
    // A desktop grants notifications to every program; there is nothing to ask.
}

std::optional<GameNotification> LocalNotificationService::CreateNotification() const {
    if (!initialized_) return std::nullopt;
    return GameNotification{};
}

PendingNotification LocalNotificationService::ScheduleNotification(GameNotification notification) {
    // The counter only goes up, and cancelling does not reset it, so an old PendingNotification
    // cannot match a later entry.
    const uint64_t key = schedule_.nextKey++;
    // Starts as a one-off; SetReschedule on the returned record makes it daily.
    schedule_.scheduled.push_back({key, std::move(notification), false});
    Save();
    return PendingNotification(this, key);
}

void LocalNotificationService::CancelAllNotifications() {
    // The desktop ids are forgotten afterwards whether or not closing succeeded.
    for (uint32_t shown : schedule_.shownOnDesktop) DesktopNotifier::Close(shown);
    schedule_.shownOnDesktop.clear();
    schedule_.scheduled.clear();
    Save();
}

// The pointer leads into the vector and holds only until an entry is added or removed.
ScheduledNotification* LocalNotificationService::Find(uint64_t key) {
    auto it = std::find_if(schedule_.scheduled.begin(), schedule_.scheduled.end(),
                           [key](const ScheduledNotification& s) { return s.key == key; });
    return it == schedule_.scheduled.end() ? nullptr : &*it;
}

void LocalNotificationService::Save() {
    if (!schedule_.Save(ScheduleFile())) engine::Logger::Error("The notification schedule could not be kept");
    // Set even when writing failed, as the timers are arranged from the schedule in memory.
    timersStale_ = true;
}

void LocalNotificationService::Update() {
    // Once a frame at most, however many changes the frame made.
    if (timersStale_) {
        timersStale_ = false;
        ArrangeTimers(dataDir_, schedule_);
    }
    // Starts at 0, so delivery is tried from the first frame; only a failed attempt pushes it
    // ahead. The timers above are not held back by it.
    if (engine::Time::realtimeAsDouble() < nextDeliveryAttempt_) return;
    DeliverDue();
}

// On success `it` stands at the next entry, either stepped on or returned by erase, so a caller's
// loop must not advance it again. On failure neither it nor the schedule changes.
bool LocalNotificationService::ShowAndMoveOn(NotificationSchedule& schedule,
                                             std::vector<ScheduledNotification>::iterator& it,
                                             NotificationClock::time_point now) {
    const auto shown = DesktopNotifier::Show(it->notification, it->notification.SmallIcon);
    if (!shown) return false;  // the failure is in the log
    schedule.shownOnDesktop.push_back(*shown);
    // Missed days are skipped, not shown one by one: due Monday 9:00 and shown Wednesday 10:00, it
    // moves to Thursday 9:00.
    if (it->reschedule) {
        while (it->notification.DeliveryTime <= now) it->notification.DeliveryTime += std::chrono::hours(24);
        ++it;
    } else {
        it = schedule.scheduled.erase(it);
    }
    return true;
}

void LocalNotificationService::DeliverDue() {
    const auto now = engine::WallClock::Now();
    bool changed = false;
    for (auto it = schedule_.scheduled.begin(); it != schedule_.scheduled.end();) {
        if (it->notification.DeliveryTime > now) {
            ++it;
            continue;
        }
        if (!ShowAndMoveOn(schedule_, it, now)) {
            // Kept for a later try.
            nextDeliveryAttempt_ = engine::Time::realtimeAsDouble() + kRetryAfterFailureSeconds;
            // Later due entries wait as well, since they would go to the same notification server
            // that just failed.
            break;
        }
        changed = true;
    }
    // Also reached after a failure, so entries shown before it are saved as delivered and do not
    // appear twice.
    if (changed) Save();
}

}  // namespace platform
