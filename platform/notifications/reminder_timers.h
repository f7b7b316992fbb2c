#pragma once

#include "platform/notifications/notification_schedule.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The reminders of a closed game: one systemd user timer a scheduled notification, whose
// service runs the game as `PROGRAM --show-notification KEY --data-dir DIR`, so only the
// schedule's key and two paths reach the unit files, never a title or a body. Units are
// named "shuttle-trails-<hash of the data folder>-<key>", so two data folders keep apart.
// Every command runs with its arguments as they stand (ProgramRun), never through a shell.
class ReminderTimers {
public:
    ReminderTimers(std::filesystem::path dataDir, std::filesystem::path program, std::filesystem::path unitDir);

    // $XDG_CONFIG_HOME/systemd/user, else ~/.config/systemd/user: where the user manager
    // reads its units.
    static std::filesystem::path UserUnitDir();
    // A word of an ExecStart= line, quoted as systemd reads it ("%" and "$" taken as they
    // stand); nothing for a text with a control character, which a unit file cannot carry.
    static std::optional<std::string> QuotedForUnitFile(const std::string& text);

    // "shuttle-trails-<16 hex digits>-": the name every unit of this data folder starts with.
    const std::string& unitPrefix() const { return prefix_; }
    std::string UnitName(uint64_t key) const { return prefix_ + std::to_string(key); }
    // A path as a unit's condition reads it ("%" taken as it stands); nothing for a text
    // with a control character.
    static std::optional<std::string> PathForUnitFile(const std::string& text);

    // The files' text; nothing when a path cannot be written into a unit file.
    std::optional<std::string> ServiceText(uint64_t key) const;
    std::string TimerText(NotificationClock::time_point when) const;
    // The service a reminder's failure starts: when the game's program or the data folder is
    // gone (its conditions), it stops and removes every unit of this data folder.
    std::string CleanupName() const { return prefix_ + "cleanup.service"; }
    std::optional<std::string> CleanupText() const;

    // Gives every notification scheduled after `now` its timer and removes the timers of
    // this data folder that are no longer scheduled. False when there is no user manager
    // (logged once a run: reminders are then shown only while the game runs) or a command
    // failed (logged); the schedule is never touched.
    // Nothing at all is written or run when there is nothing to arrange and no unit of ours.
    bool Arrange(const NotificationSchedule& schedule, NotificationClock::time_point now) const;
    // Stops and removes every unit of this data folder (the player said no to reminders).
    bool RemoveAll() const;
    // Stops and removes the units of every data folder in `unitDir` (--remove-reminders);
    // the number removed, or nothing when a command failed (logged).
    static std::optional<size_t> RemoveEveryGamesUnits(const std::filesystem::path& unitDir);

private:
    // Our units in the unit folder, by name without the ".timer"/".service" ending.
    std::vector<std::string> ArrangedUnits() const;
    // Stops, disables and deletes the units named `prefix`* in `unitDir`; the number of timers.
    static std::optional<size_t> RemoveUnits(const std::filesystem::path& unitDir, const std::string& prefix);
    static bool Systemctl(std::vector<std::string> arguments);
    // Whether systemctl --user answers; the first time it does not, the log says why.
    static bool UserManagerAnswers();

    std::filesystem::path dataDir_;
    std::filesystem::path program_;
    std::filesystem::path unitDir_;
    std::string prefix_;
};

}  // namespace platform
