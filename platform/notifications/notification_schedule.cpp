/*
 * Turns the notification state into one JSON document and back, and prints it as text for people.
 * Load parses the file and passes each entry through a converter that checks it; an exception on
 * the way discards everything read so far and gives an empty schedule. Save runs the mirror
 * converters and replaces the file as a whole. The names written by the Json functions have to
 * match those read by the From functions, and times travel as whole seconds, so a fraction of a
 * second is lost on a round trip.
 */
#include "platform/notifications/notification_schedule.h"

#include "core/storage/durable_file.h"
#include "core/storage/json_reader.h"
#include "core/system/logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace {

using nlohmann::json;

// The cast cuts toward zero: 10.9 s is stored as 10.
int64_t UnixSeconds(NotificationClock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// A whole number in [min, max]; anything else (a fraction, 1e300, text) makes the file
// damaged rather than a value no type can hold.
int64_t Whole(const json& value, const char* what, int64_t min, int64_t max) {
    if (!value.is_number_integer()) throw std::out_of_range(std::string(what) + " is not a whole number");
    // The parser stores non-negative numbers as unsigned, so those are compared as uint64_t. Read
    // as int64_t, 18446744073709551615 would turn into -1 and slip under `max`.
    const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(max)
                                                 : value.get<int64_t>() >= min && value.get<int64_t>() <= max;
    if (!fits) throw std::out_of_range(std::string(what) + " is out of range");
    return value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
}

// Only an absent key gives the fallback. A key that is present with null still goes to Whole,
// which throws.
int64_t WholeMember(const json& object, const char* key, int64_t min, int64_t max, int64_t fallback) {
    const auto it = object.find(key);
    return it == object.end() ? fallback : Whole(*it, key, min, max);
}

template <class T>
std::vector<T> WholeList(const json& object, const char* key) {
    std::vector<T> list;
    const auto it = object.find(key);
    if (it == object.end()) return list;
    if (!it->is_array()) throw std::out_of_range(std::string(key) + " is not a list");
    // The limits of T are checked before the cast: for uint32_t, 4294967296 throws instead of
    // wrapping to 0.
    for (const json& entry : *it)
        list.push_back(static_cast<T>(Whole(entry, key, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())));
    return list;
}

// Up to the year 2200 either way: far past any reminder, inside what the clock's
// nanoseconds hold (to 2262).
constexpr int64_t kLatestUnixSeconds = 7258118400;

// The range is checked while the value is still in seconds. The largest one accepted becomes about
// 7.26e18 nanoseconds, under the 9.22e18 an int64_t holds.
NotificationClock::time_point FromUnixSeconds(const json& value) {
    return NotificationClock::time_point(
        std::chrono::seconds(Whole(value, "deliveryTime", -kLatestUnixSeconds, kLatestUnixSeconds)));
}

constexpr int kInt = std::numeric_limits<int>::max();

json ChannelJson(const NotificationChannel& c) {
    // Enums are stored as their numbers, so renumbering one changes the meaning of files already
    // saved.
    return {{"id", c.Id}, {"name", c.Name}, {"description", c.Description},
            {"importance", static_cast<int>(c.Importance)}, {"badge", c.CanShowBadge}, {"lights", c.EnableLights},
            {"vibration", c.EnableVibration}, {"highPriority", c.HighPriority},
            {"lockScreen", static_cast<int>(c.LockScreen)}, {"vibrationPattern", c.VibrationPattern}};
}

NotificationChannel ChannelFrom(const json& j) {
    NotificationChannel c;
    // The id is required: at() throws without it. The value() calls below fill in for a missing
    // key but still throw on one of the wrong type.
    c.Id = j.at("id");
    c.Name = j.value("name", "");
    c.Description = j.value("description", "");
    // Checked before the cast, so no number outside 0 to 4 becomes an enum value; a missing one
    // reads as 3.
    c.Importance = static_cast<NotificationImportance>(WholeMember(j, "importance", 0, 4, 3));
    c.CanShowBadge = j.value("badge", false);
    c.EnableLights = j.value("lights", false);
    c.EnableVibration = j.value("vibration", false);
    c.HighPriority = j.value("highPriority", false);
    c.LockScreen = static_cast<LockScreenVisibility>(WholeMember(j, "lockScreen", -1, 1, 0));
    c.VibrationPattern = WholeList<long>(j, "vibrationPattern");
    return c;
}

json ScheduledJson(const ScheduledNotification& s) {
    const GameNotification& n = s.notification;
    json j = {{"key", s.key}, {"title", n.Title}, {"body", n.Body}, {"group", n.Group},
              {"deliveryTime", UnixSeconds(n.DeliveryTime)}, {"smallIcon", n.SmallIcon}, {"largeIcon", n.LargeIcon},
              {"reschedule", s.reschedule}};
    // Absent optionals are left out rather than written as 0, so "no id" and "id 0" stay different
    // after a reload.
    if (n.Id) j["id"] = *n.Id;
    if (n.BadgeNumber) j["badge"] = *n.BadgeNumber;
    return j;
}

ScheduledNotification ScheduledFrom(const json& j) {
    ScheduledNotification s;
    s.key = j.at("key");
    s.reschedule = j.value("reschedule", false);
    GameNotification& n = s.notification;
    n.Title = j.at("title");
    n.Body = j.at("body");
    n.Group = j.value("group", "");
    n.DeliveryTime = FromUnixSeconds(j.at("deliveryTime"));
    n.SmallIcon = j.value("smallIcon", "");
    n.LargeIcon = j.value("largeIcon", "");
    if (j.contains("id")) n.Id = static_cast<int>(Whole(j["id"], "id", -kInt - 1, kInt));
    if (j.contains("badge")) n.BadgeNumber = static_cast<int>(Whole(j["badge"], "badge", -kInt - 1, kInt));
    return s;
}

}  // namespace

NotificationSchedule NotificationSchedule::Load(const std::filesystem::path& file) {
    NotificationSchedule schedule;
    const auto text = engine::DurableFile::Read(file);
    // An empty file returns here, so it is neither logged nor renamed as damaged.
    if (!text || text->empty()) return schedule;
    try {
        const json j = engine::JsonReader::Parse(*text, file.string());
        // Both lists must be present, even if empty. The two members after them may be missing and
        // then read as an empty list and 1.
        for (const json& c : j.at("channels")) schedule.channels.push_back(ChannelFrom(c));
        for (const json& s : j.at("scheduled")) schedule.scheduled.push_back(ScheduledFrom(s));
        schedule.shownOnDesktop = WholeList<uint32_t>(j, "shownOnDesktop");
        schedule.nextKey = static_cast<uint64_t>(WholeMember(j, "nextKey", 1, std::numeric_limits<int64_t>::max(), 1));
    } catch (const std::exception& error) {
        std::error_code ignored;
        // Moves the file out of the way of the next Save. The rename replaces an earlier
        // ".damaged" file, so just the latest one is kept.
        std::filesystem::rename(file, file.string() + ".damaged", ignored);
        engine::Logger::Error("The notification schedule " + file.string() + " is damaged (" + error.what() +
                              "); kept as " + file.filename().string() + ".damaged, starting with none");
        // A new object, because `schedule` may already hold the entries read before the bad one.
        return NotificationSchedule{};
    }
    return schedule;
}

std::string NotificationSchedule::Listing() const {
    std::vector<const ScheduledNotification*> soonest;
    for (const ScheduledNotification& s : scheduled) soonest.push_back(&s);
    // Sorts pointers, so the stored order stays as it is. The stable sort lists reminders with
    // equal times in that stored order.
    std::stable_sort(soonest.begin(), soonest.end(), [](const auto* a, const auto* b) {
        return a->notification.DeliveryTime < b->notification.DeliveryTime;
    });
    std::string out;
    for (const ScheduledNotification* s : soonest) {
        const GameNotification& n = s->notification;
        const std::time_t when = NotificationClock::to_time_t(n.DeliveryTime);
        std::tm local{};
        localtime_r(&when, &local);
        char time[64];
        std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S %Z", &local);
        // The key first: it is what --show-notification takes.
        out += "key " + std::to_string(s->key) + "  " + std::string(time) + "  " + n.Group + "  \"" + n.Title +
               "\" \"" + n.Body + "\"" + (s->reschedule ? "  (every day)" : "") + "\n";
    }
    if (out.empty()) out = "No notifications scheduled\n";
    return out;
}

// Wraps the other overload and sends its failure text to the log.
bool NotificationSchedule::Save(const std::filesystem::path& file) const {
    std::string failure;
    if (Save(file, failure)) return true;
    engine::Logger::Error(failure);
    return false;
}

bool NotificationSchedule::Save(const std::filesystem::path& file, std::string& failure) const {
    // The arrays are created up front so that an empty schedule still writes "channels": [] and
    // "scheduled": [], which Load insists on.
    json j = {{"channels", json::array()}, {"scheduled", json::array()}, {"shownOnDesktop", shownOnDesktop},
              {"nextKey", nextKey}};
    for (const NotificationChannel& c : channels) j["channels"].push_back(ChannelJson(c));
    for (const ScheduledNotification& s : scheduled) j["scheduled"].push_back(ScheduledJson(s));
    return engine::DurableFile::Replace(file, j.dump(2) + "\n", failure);
}

}  // namespace platform
