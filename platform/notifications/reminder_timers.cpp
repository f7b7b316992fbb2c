/*
 * Keeps the systemd user units of a data folder in step with its schedule. Arrange compares the
 * names it wants with the timers it finds on disk, disables and deletes the stale ones, writes the
 * unit files, and reloads the manager before it enables and restarts the timers. Removal goes
 * through RemoveUnits, which picks files by the start of their name. The unit folder itself is the
 * record of what was arranged, so a data folder has to produce the same prefix in each run.
 */
#include "platform/notifications/reminder_timers.h"

#include "core/storage/durable_file.h"
#include "core/system/logger.h"
#include "platform/device/program_run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

constexpr const char* kTimer = ".timer";
constexpr const char* kService = ".service";
constexpr const char* kClosedGameNote =
    "reminders are shown only while the game runs; the schedule stays in notifications.json";

// FNV-1a: the same name for the same folder in every build and run.
std::string FolderHash(const std::filesystem::path& folder) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : folder.string()) {
        // Without the cast, a byte such as 0xC3 would be sign-extended where char is signed and
        // flip the upper bits too, so the hash would depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator. The zero padding keeps the prefix the same length for
    // every folder.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Written in UTC, so a later change of time zone or daylight saving does not move the reminder.
// 86400 seconds after the epoch gives "1970-01-02 00:00:00 UTC".
std::string CalendarTime(NotificationClock::time_point when) {
    const std::time_t seconds = NotificationClock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

bool EndsWith(const std::string& text, const std::string& ending) {
    // The size is tested first, since the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// One spelling a folder: absolute, without "." or ".." parts or a closing "/".
std::filesystem::path Normal(const std::filesystem::path& folder) {
    std::filesystem::path normal = std::filesystem::absolute(folder).lexically_normal();
    // "/data/game/" has an empty last part and becomes "/data/game"; "/" stays. Otherwise the two
    // spellings would hash to different prefixes and lose sight of each other's units. Links are
    // not resolved, so a folder reached through one counts as another.
    if (normal.filename().empty() && normal.has_parent_path() && normal != normal.root_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace

// The prefix is hashed from the normalised dataDir_, which works because dataDir_ is declared
// before prefix_ in the class and so is initialised first.
ReminderTimers::ReminderTimers(std::filesystem::path dataDir, std::filesystem::path program, std::filesystem::path unitDir)
    : dataDir_(Normal(dataDir)), program_(std::move(program)), unitDir_(std::move(unitDir)),
      prefix_("shuttle-trails-" + FolderHash(dataDir_) + "-") {}

// A variable that is set but empty counts as unset. Without HOME the result is relative to the
// current folder.
std::filesystem::path ReminderTimers::UserUnitDir() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "systemd" / "user";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "systemd" / "user";
}

// For example, /a b/50%"x becomes "/a b/50%%\"x" with the outer quotes included.
std::optional<std::string> ReminderTimers::QuotedForUnitFile(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // A newline would end the setting and start another one. The cast keeps UTF-8 bytes from
        // 0x80 up, negative where char is signed, from counting as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        if (c == '\\' || c == '"') quoted += '\\';
        if (c == '%' || c == '$') quoted += c;  // "%%" and "$$" are the characters themselves
        quoted += c;
    }
    return quoted + "\"";
}

// Adds no quotes or backslashes, because a condition takes the rest of its line as the path: /a
// b/50% becomes /a b/50%%.
std::optional<std::string> ReminderTimers::PathForUnitFile(const std::string& text) {
    std::string path;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        if (c == '%') path += c;
        path += c;
    }
    return path;
}

std::optional<std::string> ReminderTimers::ServiceText(uint64_t key) const {
    const auto program = QuotedForUnitFile(program_.string());
    const auto dataDir = QuotedForUnitFile(dataDir_.string());
    if (!program || !dataDir) return std::nullopt;
    // A program that is gone (the package removed) fails to start: the cleanup then removes
    // every unit of this folder, so nothing is left pointing at it.
    return "[Unit]\nDescription=Shuttle Trails reminder\nOnFailure=" + CleanupName() +
           "\n\n[Service]\nType=oneshot\nExecStart=" + *program + " --show-notification " + std::to_string(key) +
           " --data-dir " + *dataDir + "\n";
}

// The leading "-" on the stop and find commands lets the steps after them run even if they fail,
// for instance when the wants folder does not exist. No shell is involved, so systemctl and find
// receive the "*" patterns and match them themselves. The timers stop before their files go, and
// the reload comes last so that the manager forgets them.
std::optional<std::string> ReminderTimers::CleanupText() const {
    const auto program = PathForUnitFile(program_.string());
    const auto dataDir = PathForUnitFile(dataDir_.string());
    const auto units = QuotedForUnitFile(unitDir_.string());
    // Enabling a timer puts a link in this folder because of its WantedBy line; the links have to
    // go along with the files.
    const auto wants = QuotedForUnitFile((unitDir_ / "timers.target.wants").string());
    if (!program || !dataDir || !units || !wants) return std::nullopt;
    // "|!": runs when the program or the data folder is missing, not when a reminder
    // merely could not be shown.
    return "[Unit]\nDescription=Shuttle Trails: remove the reminders of a removed game or data folder\n"
           "ConditionPathExists=|!" + *program + "\nConditionPathIsDirectory=|!" + *dataDir +
           "\n\n[Service]\nType=oneshot\nExecStart=-systemctl --user stop " + prefix_ + "*.timer\n"
           "ExecStart=-find " + *units + " " + *wants + " -maxdepth 1 -name " + prefix_ + "* -delete\n"
           "ExecStart=systemctl --user daemon-reload\n";
}

// AccuracySec is set because systemd may otherwise let a timer fire up to a minute late.
std::string ReminderTimers::TimerText(NotificationClock::time_point when) const {
    // Persistent: a reminder whose time passed while the computer was off comes at the next login.
    return "[Unit]\nDescription=Shuttle Trails reminder\n\n[Timer]\nOnCalendar=" + CalendarTime(when) +
           "\nAccuracySec=1s\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n";
}

std::vector<std::string> ReminderTimers::ArrangedUnits() const {
    std::vector<std::string> units;
    std::error_code error;
    // With the error code, a unit folder that does not exist reads as no units instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(unitDir_, error)) {
        const std::string name = entry.path().filename().string();
        // Looks at timers alone, so a reminder is listed once and the cleanup service is not taken
        // for one.
        if (name.rfind(prefix_, 0) != 0 || !EndsWith(name, kTimer)) continue;
        units.push_back(name.substr(0, name.size() - std::char_traits<char>::length(kTimer)));
    }
    return units;
}

// Taken by value because the fixed words are put in front. The joined command string is built just
// for the log; what runs is the list.
bool ReminderTimers::Systemctl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"systemctl", "--user", "--quiet"});
    std::string errors;
    const int status = ProgramRun::Run(arguments, &errors);
    if (status == 0) return true;
    std::string command;
    for (const std::string& argument : arguments) command += (command.empty() ? "" : " ") + argument;
    engine::Logger::Error("Reminder timers: '" + command + "' failed (" +
                          (status == ProgramRun::kNotStarted ? "not started" : "status " + std::to_string(status)) +
                          (errors.empty() ? "" : ": " + errors) + ")");
    return false;
}

// Asks afresh on each call, so a manager that starts later is noticed. The atomic exchange lets
// one caller log the absence, even with several threads.
bool ReminderTimers::UserManagerAnswers() {
    static std::atomic<bool> absenceLogged{false};
    const int reachable = ProgramRun::Run({"systemctl", "--user", "show", "--property=Version"});
    if (reachable == 0) return true;
    if (!absenceLogged.exchange(true)) {
        engine::Logger::Info(reachable == ProgramRun::kNotStarted
                                 ? std::string("There is no systemd here (no systemctl): ") + kClosedGameNote
                                 : std::string("No systemd user manager answers (systemctl --user): ") + kClosedGameNote);
    }
    return false;
}

std::optional<size_t> ReminderTimers::RemoveUnits(const std::filesystem::path& unitDir, const std::string& prefix) {
    std::vector<std::string> timers;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Names are gathered before anything is deleted, so the folders do not change while they are
    // being listed.
    for (const auto& folder : {unitDir, unitDir / "timers.target.wants"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            files.push_back(entry.path());
            // The link in the wants folder bears the timer's name too; leaving it out keeps the
            // count at one per timer.
            if (folder == unitDir && EndsWith(name, kTimer)) timers.push_back(name);
        }
    }
    if (files.empty()) return 0;
    bool ok = true;
    const bool manager = UserManagerAnswers();
    // Disabling comes before the deletion, while systemctl can still read the unit files; --now
    // also stops the timers. Without a manager the files are deleted all the same.
    if (manager && !timers.empty()) {
        std::vector<std::string> disable = {"disable", "--now"};
        disable.insert(disable.end(), timers.begin(), timers.end());
        ok = Systemctl(disable);
    }
    for (const auto& file : files) {
        // Disabling may have removed a link already. Removing a missing file sets no error, so
        // that does not count as a failure.
        std::filesystem::remove(file, error);
        if (error) {
            engine::Logger::Error("Reminder timers: cannot remove " + file.string() + ": " + error.message());
            ok = false;
        }
    }
    // The reload stands before `ok` in the condition so that it runs even after an earlier
    // failure.
    if (manager) ok = Systemctl({"daemon-reload"}) && ok;
    if (!ok) return std::nullopt;
    return timers.size();
}

// Tests for a value, not for the number: 0 means there were no timers to remove, which is success.
bool ReminderTimers::RemoveAll() const { return RemoveUnits(unitDir_, prefix_).has_value(); }

// The prefix without a hash matches the units of all data folders.
std::optional<size_t> ReminderTimers::RemoveEveryGamesUnits(const std::filesystem::path& unitDir) {
    return RemoveUnits(unitDir, "shuttle-trails-");
}

bool ReminderTimers::Arrange(const NotificationSchedule& schedule, NotificationClock::time_point now) const {
    // A reminder due exactly at `now` is not wanted. The loop that writes the units skips by the
    // same rule, and the two must agree.
    std::vector<std::string> wanted;
    for (const ScheduledNotification& s : schedule.scheduled)
        if (s.notification.DeliveryTime > now) wanted.push_back(UnitName(s.key));
    std::vector<std::string> stale;
    const std::vector<std::string> arranged = ArrangedUnits();
    // With 3 and 5 wanted and 3 and 4 arranged, the timer of 4 is stale.
    for (const std::string& unit : arranged)
        if (std::find(wanted.begin(), wanted.end(), unit) == wanted.end()) stale.push_back(unit + kTimer);
    // RemoveAll also takes the cleanup service, which the stale branch below leaves in place
    // because the remaining reminders need it.
    if (wanted.empty()) return arranged.empty() || RemoveAll();
    // Asked before the first write, so no new units are left behind where nothing would run them.
    if (!UserManagerAnswers()) return false;

    bool ok = true;
    if (!stale.empty()) {
        std::vector<std::string> disable = {"disable", "--now"};
        disable.insert(disable.end(), stale.begin(), stale.end());
        ok = Systemctl(disable) && ok;
        for (const std::string& timer : stale) {
            const std::string unit = timer.substr(0, timer.size() - std::char_traits<char>::length(kTimer));
            std::error_code ignored;
            std::filesystem::remove(unitDir_ / timer, ignored);
            std::filesystem::remove(unitDir_ / (unit + kService), ignored);
        }
    }

    // Written before the reminders, since each of their services names it in OnFailure.
    const auto cleanup = CleanupText();
    if (!cleanup) {
        engine::Logger::Error("Reminder timers: the game's path, the data folder or the unit folder holds a character "
                              "a unit file cannot carry; " + std::string(kClosedGameNote));
        return false;
    }
    std::error_code error;
    // The error is not looked at: if the folder could not be made, the write that follows fails
    // and is logged.
    std::filesystem::create_directories(unitDir_, error);
    if (!engine::DurableFile::Replace(unitDir_ / CleanupName(), *cleanup)) {
        engine::Logger::Error("Reminder timers: cannot write the units in " + unitDir_.string());
        return false;
    }
    std::vector<std::string> timers;
    for (const ScheduledNotification& s : schedule.scheduled) {
        if (s.notification.DeliveryTime <= now) continue;
        const std::string unit = UnitName(s.key);
        const auto service = ServiceText(s.key);
        if (!service) {
            engine::Logger::Error("Reminder timers: the game's path or the data folder holds a character a unit file "
                                  "cannot carry; " + std::string(kClosedGameNote));
            return false;
        }
        // The service goes first, and if it fails the timer is not written. The reminder then
        // stays out of `timers`, the others carry on, and the result is false.
        if (!engine::DurableFile::Replace(unitDir_ / (unit + kService), *service) ||
            !engine::DurableFile::Replace(unitDir_ / (unit + kTimer), TimerText(s.notification.DeliveryTime))) {
            engine::Logger::Error("Reminder timers: cannot write the units in " + unitDir_.string());
            ok = false;
            continue;
        }
        timers.push_back(unit + kTimer);
    }
    // The manager has to read the new files before it can enable or restart them.
    ok = Systemctl({"daemon-reload"}) && ok;
    // The list is empty when every write failed, and systemctl needs at least one name.
    if (!timers.empty()) {
        std::vector<std::string> enable = {"enable"};
        enable.insert(enable.end(), timers.begin(), timers.end());
        std::vector<std::string> restart = {"restart"};
        restart.insert(restart.end(), timers.begin(), timers.end());
        // Restarted, so a timer whose time moved on counts from its new time.
        ok = Systemctl(enable) && Systemctl(restart) && ok;
    }
    return ok;
}

}  // namespace platform
