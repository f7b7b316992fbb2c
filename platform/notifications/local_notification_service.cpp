/*
 * Keeps reminders in a schedule file and shows them from two sides. In the running game, Awake
 * takes the data folder's lock and loads the schedule, Update delivers what is due, and OnDestroy
 * arranges the timers before letting the lock go. With the game closed, a timer's call enters at
 * ShowScheduled, which loads its own copy of the schedule under the same lock. Changes in the
 * running game go through Save, which also marks the timers stale so that the next Update arranges
 * them again.
 */
#include "platform/notifications/local_notification_service.h"

#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/flow/time.h"
#include "core/flow/wall_clock.h"
#include "platform/notifications/desktop_notifier.h"
#include "platform/notifications/reminder_timers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

// The entry is looked up by key each time because the vector's elements move as others come and
// go. Once the notification is delivered or cancelled, the call does nothing. The service must
// outlive this record.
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

namespace {

constexpr const char* kLockFileName = "notifications.lock";
// A timer of a reminder that is not yet due (its time moved on since) shows nothing.
constexpr auto kEarlyTimerSlack = std::chrono::seconds(60);

// Goes up with each answer. AnswerReminders is static and knows no service, so a live one notices
// an answer by comparing this with its own answersSeen_.
std::atomic<int> answerCount{0};
std::mutex programMutex;
std::filesystem::path closedGameProgram;

// Returns a copy, so the path can be used after the mutex is released.
std::filesystem::path ClosedGameProgram() {
    std::lock_guard lock(programMutex);
    return closedGameProgram;
}

// A timer's call holds the lock while it shows a reminder and arranges the timers again,
// which takes a moment; the game waits that long for it before it reads the schedule.
constexpr auto kLockWait = std::chrono::seconds(10);

// Both results are negative, so a value of zero or more is a real descriptor that the caller must
// close.
constexpr int kLockHeld = -1;
constexpr int kLockUnopened = -2;

// The data folder's lock, held while a service runs or a timer's call works: the descriptor,
// kLockHeld when another still holds it after `wait`, kLockUnopened (errno set) when the
// lock file cannot be opened.
int TakeLock(const std::filesystem::path& dataDir, std::chrono::milliseconds wait) {
    // The lock belongs to the open file, so a child process that inherited the descriptor would
    // keep it held after the game closed; O_CLOEXEC prevents that.
    const int file = ::open((dataDir / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return kLockUnopened;
    const auto until = std::chrono::steady_clock::now() + wait;
    // flock has no timeout of its own, so it is tried without blocking every 20 ms until the
    // deadline. With a wait of 0 the deadline has already passed after the first failure, which
    // makes it a single try.
    while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= until) {
            ::close(file);
            return kLockHeld;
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

LocalNotificationService::RemindersAnswer LocalNotificationService::PlayersAnswer() {
    const int answer = engine::PlayerPrefs::GetInt(kRemindersAnswerKey, 0);
    // A stored number other than 1 or 2 reads as NotAsked, which keeps reminders off.
    return answer == 1 ? RemindersAnswer::Yes : answer == 2 ? RemindersAnswer::No : RemindersAnswer::NotAsked;
}

void LocalNotificationService::AnswerReminders(bool yes) {
    engine::PlayerPrefs::SetInt(kRemindersAnswerKey, yes ? 1 : 2);
    engine::PlayerPrefs::Save();
    engine::Logger::Info(yes ? "Reminders: on; the reminders to come get timers while the game is closed"
                             : "Reminders: off; no reminder timers are kept");
    // Raised only after the answer is stored, so the frame that sees the new count also reads the
    // new answer.
    ++answerCount;
}

// The result serves as an exit status. Finding no timers at all is a success with a count of 0;
// only an empty result means failure.
int LocalNotificationService::RemoveEveryReminder() {
    const auto unitDir = ReminderTimers::UserUnitDir();
    const auto removed = ReminderTimers::RemoveEveryGamesUnits(unitDir);
    if (!removed) {
        engine::Logger::Error("Not every reminder timer in " + unitDir.string() + " could be removed (see above)");
        return 1;
    }
    engine::Logger::Info("Removed " + std::to_string(*removed) + " reminder timer(s) from " + unitDir.string());
    return 0;
}

void LocalNotificationService::ArrangeTimers(const std::filesystem::path& dataDir, const NotificationSchedule& schedule,
                                             bool allowed) {
    const std::filesystem::path program = ClosedGameProgram();
    // Without a program, timers are neither written nor removed, whatever `allowed` says.
    if (program.empty()) return;
    const ReminderTimers timers(dataDir, program, ReminderTimers::UserUnitDir());
    if (allowed) timers.Arrange(schedule, engine::WallClock::Now());
    else timers.RemoveAll();
}

void LocalNotificationService::Awake() {
    dataDir_ = engine::Engine::Current().dataDir();
    // Taken before the schedule is read: a timer's call may be about to save, and loading too
    // early would bring back a reminder it has just shown.
    lockFile_ = TakeLock(dataDir_, kLockWait);
    if (lockFile_ == kLockHeld) {
        engine::Logger::Warning("Another game keeps the notifications of " + dataDir_.string() + " locked");
    } else if (lockFile_ == kLockUnopened) {
        engine::Logger::Error("Cannot open the notifications' lock in " + dataDir_.string() + ": " +
                              std::strerror(errno) + "; reminders are not kept");
    }
    // Takes the present count as seen, so only an answer given from here on makes Update arrange
    // the timers.
    answersSeen_ = answerCount;
    schedule_ = NotificationSchedule::Load(ScheduleFile());
}

void LocalNotificationService::OnDestroy() {
    // The game closes (or its start scene goes): from now on the timers show the reminders.
    ArrangeTimers(dataDir_, schedule_, RemindersAllowed());
    // Closing the descriptor releases the lock. It comes after the timers are arranged, because
    // once it is free a timer's call may change the schedule file, and arranging from this older
    // copy would then undo its work.
    if (lockFile_ >= 0) ::close(lockFile_);
    lockFile_ = -1;
}

int LocalNotificationService::ShowScheduled(const std::filesystem::path& dataDir, uint64_t key) {
    const std::string what = "Reminder " + std::to_string(key) + ": ";
    if (!std::filesystem::is_directory(dataDir)) {
        // Its player's progress is gone with it: so are the reminders.
        engine::Logger::Info(what + "the data folder " + dataDir.string() +
                             " is gone; its reminder timers are removed, nothing is shown");
        const std::filesystem::path program = ClosedGameProgram();
        // Removing timers needs the program's path too, so with none named they are left as they
        // are.
        if (!program.empty()) ReminderTimers(dataDir, program, ReminderTimers::UserUnitDir()).RemoveAll();
        return 0;
    }
    // A running game holds the lock until it ends, so waiting here would gain nothing.
    const int lockFile = TakeLock(dataDir, std::chrono::milliseconds(0));
    if (lockFile == kLockHeld) {
        engine::Logger::Info(what + "the game is running and shows its reminders itself");
        return 0;
    }
    if (lockFile == kLockUnopened) {
        engine::Logger::Error(what + "cannot open " + (dataDir / kLockFileName).string() + ": " + std::strerror(errno) +
                              "; nothing is shown");
        return 1;
    }
    const auto file = dataDir / NotificationSchedule::kFileName;
    NotificationSchedule schedule = NotificationSchedule::Load(file);
    // One reading serves both the due check and the moving on. With the 60 seconds of slack, a
    // reminder set for 18:00:00 is shown by a timer firing at 17:59:30, but not by one firing at
    // 17:58:30.
    const auto now = engine::WallClock::Now();
    auto it = std::find_if(schedule.scheduled.begin(), schedule.scheduled.end(),
                           [key](const ScheduledNotification& s) { return s.key == key; });
    // Each branch below falls through to arranging the timers and closing the lock, so a return
    // added among them would leave the timers as they were.
    int status = 0;
    if (it == schedule.scheduled.end()) {
        engine::Logger::Info(what + "no longer scheduled, nothing to show");
    } else if (it->notification.DeliveryTime > now + kEarlyTimerSlack) {
        engine::Logger::Info(what + "not due yet, nothing to show");
    } else if (!ShowAndMoveOn(schedule, it, now, false)) {
        // The reminder stays in the schedule file, since the save in the next branch is not
        // reached.
        status = 1;
    } else if (!schedule.Save(file)) {
        engine::Logger::Error("The notification schedule could not be kept");
        status = 1;
    }
    // Only timers of a player who said yes call this; the daily one is not re-armed here.
    ArrangeTimers(dataDir, schedule, true);
    ::close(lockFile);
    return status;
}

void LocalNotificationService::Initialize(std::vector<NotificationChannel> channels) {
    // Set before the object is activated, because CreateNotification gives nothing until then and
    // the activated code may ask for one.
    initialized_ = true;
    if (dailyRetentionCaller) dailyRetentionCaller->SetActive(true);
    // Replaces the earlier channels as a whole; notifications already scheduled are left alone.
    schedule_.channels = std::move(channels);
    Save();
    // A desktop grants notifications to every program; there is nothing to ask.
}

std::optional<GameNotification> LocalNotificationService::CreateNotification() const {
    if (!initialized_) return std::nullopt;
    return GameNotification{};
}

PendingNotification LocalNotificationService::ScheduleNotification(GameNotification notification) {
    // With nextKey at 7 the notification gets 7 and the next one 8. Cancelling does not set the
    // counter back, so an old PendingNotification cannot come to point at a newer entry.
    const uint64_t key = schedule_.nextKey++;
    schedule_.scheduled.push_back({key, std::move(notification), false});
    Save();
    return PendingNotification(this, key);
}

void LocalNotificationService::CancelAllNotifications() {
    // The results are ignored: an id is forgotten even when the server could not close it, perhaps
    // because the player had already dismissed it.
    for (uint32_t shown : schedule_.shownOnDesktop) DesktopNotifier::Close(shown);
    schedule_.shownOnDesktop.clear();
    schedule_.scheduled.clear();
    Save();
}

// The pointer holds only until the next entry is added or removed, so use it at once and do not
// store it. Null when the key is no longer scheduled.
ScheduledNotification* LocalNotificationService::Find(uint64_t key) {
    auto it = std::find_if(schedule_.scheduled.begin(), schedule_.scheduled.end(),
                           [key](const ScheduledNotification& s) { return s.key == key; });
    return it == schedule_.scheduled.end() ? nullptr : &*it;
}

void LocalNotificationService::Save() {
    // A full disk fails every save of the run: it is said once, and once more when it ends.
    std::string failure;
    if (!schedule_.Save(ScheduleFile(), failure)) {
        if (!saveFailing_)
            engine::Logger::Error("The notification schedule could not be kept: " + failure +
                                  " (not said again until it can be)");
        saveFailing_ = true;
    } else if (saveFailing_) {
        engine::Logger::Info("The notification schedule is kept again in " + ScheduleFile().string());
        saveFailing_ = false;
    }
    // Set even when the save failed, since the timers follow the schedule in memory, which has
    // changed all the same.
    timersStale_ = true;
}

void LocalNotificationService::Update() {
    // Once a frame at most, however many changes the frame made.
    if (timersStale_ || answersSeen_ != answerCount) {
        timersStale_ = false;
        answersSeen_ = answerCount;
        ArrangeTimers(dataDir_, schedule_, RemindersAllowed());
    }
    // Starts at 0, so the first frame may deliver. After a failure at 100 seconds of run time,
    // nothing is tried again before 160.
    if (engine::Time::realtimeAsDouble() < nextDeliveryAttempt_) return;
    DeliverDue();
}

bool LocalNotificationService::ShowAndMoveOn(NotificationSchedule& schedule,
                                             std::vector<ScheduledNotification>::iterator& it,
                                             NotificationClock::time_point now, bool repeat) {
    const auto shown = DesktopNotifier::Show(it->notification);
    if (!shown) return false;  // the failure is in the log
    // Remembered so that CancelAllNotifications can close it later.
    schedule.shownOnDesktop.push_back(*shown);
    // This leaves `it` at the following entry, so a caller's loop must not advance it again; on
    // the failure above, neither `it` nor the schedule has changed.
    MoveOn(schedule, it, now, repeat);
    return true;
}

void LocalNotificationService::MoveOn(NotificationSchedule& schedule, std::vector<ScheduledNotification>::iterator& it,
                                      NotificationClock::time_point now, bool repeat) {
    // Whole days are added until the time lies after `now`: due Monday 18:00 and handled Wednesday
    // 19:00, it moves to Thursday 18:00. Days missed in between are skipped, so a long absence
    // brings one notification, not several.
    if (it->reschedule && repeat) {
        while (it->notification.DeliveryTime <= now) it->notification.DeliveryTime += std::chrono::hours(24);
        ++it;
    } else {
        // Erasing invalidates the iterator, so the caller's own is set to the one erase returns.
        it = schedule.scheduled.erase(it);
    }
}

void LocalNotificationService::DeliverDue() {
    const auto now = engine::WallClock::Now();
    bool changed = false;
    // The header has no increment because each path either steps past the entry itself, has it
    // moved on, or leaves the loop.
    for (auto it = schedule_.scheduled.begin(); it != schedule_.scheduled.end();) {
        if (it->notification.DeliveryTime > now) {
            ++it;
            continue;
        }
        if (!RemindersAllowed()) {
            // The player said no to desktop notifications (or has not answered yet).
            if (!refusalLogged_) engine::Logger::Info("A due notification is not shown: reminders are off (Settings)");
            refusalLogged_ = true;
            // With reminders off, a daily notification goes to its next day and a single one is
            // dropped, so a later Yes does not release a pile of old ones.
            MoveOn(schedule_, it, now, true);
        } else if (!ShowAndMoveOn(schedule_, it, now, true)) {
            // Kept for a later try.
            nextDeliveryAttempt_ = engine::Time::realtimeAsDouble() + kRetryAfterFailureSeconds;
            // The other due entries would meet the same trouble, so they wait for the next try
            // too. Those already shown in this pass are still saved below.
            break;
        }
        changed = true;
    }
    // One save covers the whole pass, and a frame with nothing due writes no file.
    if (changed) Save();
}

}  // namespace platform
