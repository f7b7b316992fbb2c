/*
 * Keeps running totals of the events in a growing file of JSON lines and answers dashboard queries
 * from them as JSON. Refresh reads the bytes added since the last call and hands each complete
 * line to Take, which reads it with a quick scanner or, failing that, the full parser, drops
 * repeated ids and adds the event to maps keyed by day or session. The queries only sum those
 * maps, so they show the state of the last Refresh. One mutex guards it all; Take does not lock,
 * as Refresh already holds it.
 */
#include "platform/analytics/analytics_tally.h"

#include "core/system/logger.h"
#include "platform/analytics/analytics_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// A missing member and one of another type both give the empty string, so an odd event never
// throws here; Number gives 0 in the same way.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double Number(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

// "LevelNo12" after "LevelNo3": by the number at the end, then by name.
bool LevelBefore(const std::string& a, const std::string& b) {
    // Gives the number that ends the name, or -1 when there is none, which puts such names first.
    auto number = [](const std::string& name) {
        size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        // Nine or more digits count as no number, which keeps std::stol within the range of even a
        // 32-bit long.
        return digits < name.size() && name.size() - digits < 9 ? std::stol(name.substr(digits)) : -1L;
    };
    // A plain comparison of strings would put "LevelNo12" before "LevelNo3"; here 3 < 12 decides.
    // "LevelNo07" and "LevelNo7" tie at 7, so the names settle it and the order stays strict, as
    // std::sort needs.
    const long x = number(a), y = number(b);
    return x != y ? x < y : a < b;
}

// Events the game sent before levels carried their mode.
constexpr const char* kUnknownMode = "unknown";

// The members of an event the totals use.
struct EventFields {
    // The defaults stand for absent members, as both readers fill in only what they find with the
    // right type.
    std::string id, session, kind, status, progression, mode, event, adPlatform, adFormat;
    double at = 0, played = 0, length = 0, value = 0;
    bool adFields = false;  // "fields" was an object
};

// One member value of a flat JSON object as QuickScan found it.
struct ScannedValue {
    enum Kind { TextValue, NumberValue, ObjectValue, OtherValue } kind = OtherValue;
    // A view into the scanned line, not a copy: it is good only while that line lives, so what
    // must last is copied into EventFields.
    std::string_view text;  // TextValue: the characters; ObjectValue: the whole {...}
    double number = 0;
};

// Walks a JSON object written on one line the way the collector writes them, calling
// `take(key, value)` for each member. False for anything it does not handle itself (an
// escape in a string, an array, a malformed line): the line is then parsed in full. A
// million events take a fraction of the time nlohmann's parser needs for them.
template <typename Take>
bool QuickScan(std::string_view text, Take&& take) {
    // The position shared by the lambdas and the loop; each step leaves it just after what it has
    // read.
    size_t i = 0;
    auto space = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    auto plainString = [&](std::string_view& out) {
        if (i >= text.size() || text[i] != '"') return false;
        // This may be an escaped quote inside the string, but then the backslash before it is part
        // of the text and the check below refuses the string.
        const size_t end = text.find('"', i + 1);
        if (end == std::string_view::npos) return false;
        out = text.substr(i + 1, end - i - 1);
        for (char c : out)
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
        i = end + 1;
        return true;
    };
    space();
    if (i >= text.size() || text[i] != '{') return false;
    ++i;
    space();
    if (i < text.size() && text[i] == '}') return text.find_first_not_of(" \t\r", i + 1) == std::string_view::npos;
    for (;;) {
        std::string_view key;
        space();
        if (!plainString(key)) return false;
        space();
        if (i >= text.size() || text[i] != ':') return false;
        ++i;
        space();
        if (i >= text.size()) return false;
        ScannedValue value;
        const char c = text[i];
        if (c == '"') {
            value.kind = ScannedValue::TextValue;
            if (!plainString(value.text)) return false;
        } else if (c == '{') {
            // A flat object only (no strings holding braces are looked into: they fail the
            // nested scan, which is strict itself).
            const size_t end = text.find('}', i);
            // The first closing brace ends the object only if no other opens before it, so a
            // nested object, or an opening brace within a string, sends the line to the full
            // parser.
            if (end == std::string_view::npos || text.substr(i + 1, end - i - 1).find('{') != std::string_view::npos) return false;
            value.kind = ScannedValue::ObjectValue;
            value.text = text.substr(i, end - i + 1);
            i = end + 1;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Stops at the first character that is not part of the number; a value out of a
            // double's range is an error and leaves the line to the full parser.
            const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value.number);
            if (error != std::errc()) return false;
            value.kind = ScannedValue::NumberValue;
            i = static_cast<size_t>(end - text.data());
        } else {
            // These words are skipped with the kind left at OtherValue, which both callbacks of
            // QuickRead ignore.
            for (std::string_view word : {"true", "false", "null"})
                if (text.substr(i, word.size()) == word) {
                    i += word.size();
                    break;
                }
            // c is the first character of the value, so finding it still at i means that no word
            // moved i on. After a matched word, well-formed JSON has a comma, a brace or a space
            // here.
            if (value.kind == ScannedValue::OtherValue && i < text.size() && text[i] == c) return false;  // nothing matched
        }
        // Called before the rest of the line has been checked, so what was taken counts only if
        // the scan returns true in the end.
        take(key, value);
        space();
        if (i >= text.size()) return false;
        // A comma must be followed by another key: for {"a":1,} the next round finds the brace
        // where a quote is needed and returns false.
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (text[i] != '}') return false;
        // Only blanks may follow the closing brace; two objects on one line are refused.
        return text.find_first_not_of(" \t\r", i + 1) == std::string_view::npos;
    }
}

bool QuickRead(std::string_view line, EventFields& event) {
    std::string_view fields;
    const bool read = QuickScan(line, [&](std::string_view key, const ScannedValue& value) {
        if (value.kind == ScannedValue::NumberValue) {
            if (key == "at") event.at = value.number;
            else if (key == "played") event.played = value.number;
            else if (key == "length") event.length = value.number;
        } else if (value.kind == ScannedValue::TextValue) {
            // Members not named here are skipped, and so is a known name with a value of the wrong
            // type, which matches what FullRead makes of it.
            std::string* into = key == "id"            ? &event.id
                                : key == "session"     ? &event.session
                                : key == "kind"        ? &event.kind
                                : key == "status"      ? &event.status
                                : key == "progression" ? &event.progression
                                : key == "mode"        ? &event.mode
                                : key == "event"       ? &event.event
                                                       : nullptr;
            if (into) *into = value.text;
        } else if (value.kind == ScannedValue::ObjectValue && key == "fields") {
            fields = value.text;
        }
    });
    if (!read) return false;
    // Empty means that there was no "fields" object, since even {} is two characters long.
    if (fields.empty()) return true;
    event.adFields = true;
    return QuickScan(fields, [&](std::string_view key, const ScannedValue& value) {
        if (key == "value" && value.kind == ScannedValue::NumberValue) event.value = value.number;
        if (value.kind != ScannedValue::TextValue) return;
        if (key == "ad_platform") event.adPlatform = value.text;
        if (key == "ad_format") event.adFormat = value.text;
    });
}

bool FullRead(const std::string& line, EventFields& event) {
    // The false turns exceptions off: malformed text gives a discarded value, which is not an
    // object.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) return false;
    // Replaces the whole struct, so nothing stays of what a broken-off QuickRead had stored. The
    // values follow the order in which the members are declared, and the two empty ones are the ad
    // members, set below.
    event = EventFields{Text(json, "id"), Text(json, "session"), Text(json, "kind"), Text(json, "status"),
                        Text(json, "progression"), Text(json, "mode"), Text(json, "event"), {}, {},
                        Number(json, "at"), Number(json, "played"), Number(json, "length")};
    const auto fields = json.find("fields");
    if (fields != json.end() && fields->is_object()) {
        event.adFields = true;
        event.adPlatform = Text(*fields, "ad_platform");
        event.adFormat = Text(*fields, "ad_format");
        event.value = Number(*fields, "value");
    }
    return true;
}

}  // namespace

bool AnalyticsTally::Filter::Takes(const std::string& day) const {
    // Days are compared as text, which gives date order because year, month and day have a fixed
    // width with leading zeros. Both ends are included.
    return (from.empty() || day >= from) && (to.empty() || day <= to);
}

AnalyticsTally::AnalyticsTally(std::filesystem::path file) : file_(std::move(file)) {}

std::string AnalyticsTally::DayOf(double unixSeconds) {
    // Written as a negated range so that NaN, which fails every comparison, is "unknown" too.
    if (!(unixSeconds > 0 && unixSeconds < 253402300800.0)) return "unknown";
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // UTC, so the same event falls on the same day whatever the time zone of the machine: 86400
    // gives "1970-01-02".
    gmtime_r(&time, &parts);
    char day[40];
    std::snprintf(day, sizeof(day), "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return day;
}

void AnalyticsTally::Refresh() {
    std::lock_guard lock(mutex_);
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file_, error);
    if (error) return;  // nothing collected yet
    if (size < readUpTo_) {
        // Replaced by a shorter file: counted again from its start.
        engine::Logger::Info("Analytics dashboard: " + file_.string() + " is shorter than before; read again");
        // Everything counted from the old content goes along with the position; ids left behind
        // would make the same events in the new file look like repeats.
        readUpTo_ = 0;
        events_ = unreadable_ = 0;
        seenIds_.clear();
        sessions_.clear();
        levels_.clear();
        ads_.clear();
        namedEvents_.clear();
    }
    if (size == readUpTo_) return;
    // About a hundred bytes an event: the set of ids grows once, not by doubling.
    seenIds_.reserve(seenIds_.size() + static_cast<size_t>((size - readUpTo_) / 100));
    // Binary, so that the bytes counted in readUpTo_ are true offsets in the file for the next
    // seekg.
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(readUpTo_));
    std::string chunk(4 << 20, '\0');
    std::string carried;  // the start of a line the last chunk cut
    std::string line;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::string_view got(chunk.data(), static_cast<size_t>(in.gcount()));
        size_t start = 0;
        for (size_t end; (end = got.find('\n', start)) != std::string_view::npos; start = end + 1) {
            // Joins the start carried over from the last chunk with its end in this one; for later
            // lines of the chunk carried is empty.
            line.assign(carried).append(got.substr(start, end - start));
            carried.clear();
            // Moves on only by complete lines, the newline included, so an unfinished line is read
            // again from its start. Blank lines move it too, though they are not counted as
            // events.
            readUpTo_ += line.size() + 1;
            if (!line.empty()) Take(line);
        }
        // A line still being written (no newline yet) is left for the next Refresh.
        carried.append(got.substr(start));
    }
}

void AnalyticsTally::Take(const std::string& line) {
    EventFields event;
    // FullRead runs only when the quick scan gave up; a line that neither can read adds to
    // unreadable_ and to nothing else.
    if (!QuickRead(line, event) && !FullRead(line, event)) {
        ++unreadable_;
        return;
    }
    // insert reports false for an id seen before, and the repeat then changes no total. Events
    // without an id cannot be compared, so each of them counts.
    if (!event.id.empty() && !seenIds_.insert(std::hash<std::string>{}(event.id)).second) return;
    ++events_;
    // Events come in time order, so the day is mostly the last one's.
    const bool dated = event.at > 0 && event.at < 253402300800.0;
    // Undated events use -2, which is neither a real day (0 or more) nor the starting value -1, so
    // the first of them still makes lastDay_ be worked out. A time of 172799 is day 1, and 172800
    // is day 2.
    const double dayNumber = dated ? std::floor(event.at / 86400) : -2;
    if (dayNumber != lastDayNumber_) {
        lastDayNumber_ = dayNumber;
        lastDay_ = DayOf(event.at);
    }
    const std::string& day = lastDay_;
    Session& session = sessions_[event.session];
    // The day of the first event seen holds until a "session_start" sets its own, so a session
    // whose start is not in the file still has a day.
    if (session.day.empty()) session.day = day;
    // The largest value seen, not a sum, as each event carries the session's time so far: 30, 95
    // and a length of 95 make 95 seconds.
    session.played = std::max({session.played, event.played, event.length});
    if (event.kind == "session_start") {
        session.started = true;
        session.day = day;
    } else if (event.kind == "progression") {
        const std::string mode = event.mode.empty() ? kUnknownMode : event.mode;
        // Makes the entry even for a status that is none of the three below, so the level then
        // shows up in Funnel with zeros.
        Level& totals = levels_[{day, mode, event.progression}];
        if (event.status == "start") ++totals.started;
        if (event.status == "complete") ++totals.completed;
        if (event.status == "fail") ++totals.failed;
        // Overwritten by each level event in the order of the file, so what remains is the
        // session's last one, which Funnel uses to tell where it stopped.
        session.lastMode = mode;
        session.lastLevel = event.progression;
        session.lastStatus = event.status;
    } else if (event.kind == "design") {
        // An "ad_impression" without a "fields" object has no network or format to go under and is
        // counted as a plain named event.
        if (event.event == "ad_impression" && event.adFields) {
            AdTotals& totals = ads_[{day, event.adPlatform, event.adFormat}];
            ++totals.impressions;
            // Converted event by event, since the unit depends on the network; the stored sums can
            // then be added across networks.
            totals.revenue += AnalyticsReport::Revenue(event.adPlatform, event.value);
        } else {
            ++namedEvents_[{day, event.event}];
        }
    }
}

nlohmann::json AnalyticsTally::Sessions(const Filter& filter) const {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::pair<int, double>> byDay;
    for (const auto& [id, session] : sessions_) {
        if (!filter.Takes(session.day)) continue;
        auto& [count, seconds] = byDay[session.day];
        // Sessions without a "session_start" are not counted, but their play time is still added.
        // All of a session's time goes to its one day, even if it ran past midnight.
        if (session.started) ++count;
        seconds += session.played;
    }
    nlohmann::json days = nlohmann::json::array();
    int sessions = 0;
    double seconds = 0;
    for (const auto& [day, totals] : byDay) {
        days.push_back({{"day", day}, {"sessions", totals.first}, {"playSeconds", totals.second}});
        sessions += totals.first;
        seconds += totals.second;
    }
    return {{"days", days}, {"sessions", sessions}, {"playSeconds", seconds}};
}

nlohmann::json AnalyticsTally::Funnel(const Filter& filter) const {
    std::lock_guard lock(mutex_);
    std::map<std::pair<std::string, std::string>, Level> totals;  // mode, level
    for (const auto& [key, level] : levels_) {
        const auto& [day, mode, name] = key;
        // Levels are picked by the day of their events, whereas the stops below go by the day of
        // the session.
        if (!filter.Takes(day) || (!filter.mode.empty() && mode != filter.mode)) continue;
        Level& sum = totals[{mode, name}];
        sum.started += level.started;
        sum.completed += level.completed;
        sum.failed += level.failed;
    }
    // Where players stopped: the level of a session's last level event, unless it completed it.
    std::map<std::pair<std::string, std::string>, int> stopped;
    // A session that starts level 3, fails it and sends no further level event adds one stop to
    // level 3; had it completed the level, it would add none.
    for (const auto& [id, session] : sessions_)
        if (!session.lastLevel.empty() && session.lastStatus != "complete" && filter.Takes(session.day) &&
            (filter.mode.empty() || session.lastMode == filter.mode))
            ++stopped[{session.lastMode, session.lastLevel}];
    std::vector<std::pair<std::string, std::string>> order;
    for (const auto& [key, level] : totals) order.push_back(key);
    // The map holds level names in plain text order, so its keys are copied out and sorted again
    // by number within each mode.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : LevelBefore(a.second, b.second);
    });
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& key : order) {
        const Level& level = totals.at(key);
        const auto stop = stopped.find(key);
        // Levels where no session stopped have no entry in the map and are given as 0.
        levels.push_back({{"mode", key.first}, {"level", key.second}, {"started", level.started},
                          {"completed", level.completed}, {"failed", level.failed},
                          {"stoppedHere", stop == stopped.end() ? 0 : stop->second}});
    }
    return {{"levels", levels}};
}

nlohmann::json AnalyticsTally::Ads(const Filter& filter) const {
    std::lock_guard lock(mutex_);
    std::map<std::pair<std::string, std::string>, AnalyticsTally::AdTotals> byUnit;
    std::map<std::string, AnalyticsTally::AdTotals> byDay;
    AdTotals all;
    for (const auto& [key, ads] : ads_) {
        const auto& [day, network, format] = key;
        if (!filter.Takes(day)) continue;
        // Adds each entry to its network and format, to its day and to the grand total in one
        // pass, so the three agree. The filter's mode plays no part, as ads are not stored by
        // mode.
        for (AdTotals* sum : {&byUnit[{network, format}], &byDay[day], &all}) {
            sum->impressions += ads.impressions;
            sum->revenue += ads.revenue;
        }
    }
    nlohmann::json units = nlohmann::json::array();
    for (const auto& [key, ads] : byUnit)
        units.push_back({{"network", key.first}, {"format", key.second}, {"impressions", ads.impressions}, {"revenue", ads.revenue}});
    nlohmann::json days = nlohmann::json::array();
    for (const auto& [day, ads] : byDay) days.push_back({{"day", day}, {"impressions", ads.impressions}, {"revenue", ads.revenue}});
    return {{"byNetworkAndFormat", units}, {"byDay", days}, {"impressions", all.impressions}, {"revenue", all.revenue}};
}

nlohmann::json AnalyticsTally::Events(const Filter& filter) const {
    std::lock_guard lock(mutex_);
    std::map<std::string, int> byName;
    // The counts of a name are added up over the days taken; here too the filter's mode is not
    // used.
    for (const auto& [key, count] : namedEvents_)
        if (filter.Takes(key.first)) byName[key.second] += count;
    nlohmann::json events = nlohmann::json::array();
    for (const auto& [name, count] : byName) events.push_back({{"name", name}, {"count", count}});
    return {{"events", events}};
}

nlohmann::json AnalyticsTally::Overview() const {
    std::lock_guard lock(mutex_);
    std::set<std::string> modes;
    std::set<std::string> days;
    for (const auto& [key, level] : levels_) modes.insert(std::get<1>(key));
    // Every counted event has a session entry, so this set is empty only before the first event.
    // It holds the sessions' days in sorted order, which makes its two ends the first and last
    // day.
    for (const auto& [id, session] : sessions_) days.insert(session.day);
    return {{"file", file_.string()},       {"events", events_},
            {"unreadableLines", unreadable_}, {"modes", modes},
            {"firstDay", days.empty() ? "" : *days.begin()}, {"lastDay", days.empty() ? "" : *days.rbegin()}};
}

}  // namespace platform
