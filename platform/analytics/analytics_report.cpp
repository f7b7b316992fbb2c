/*
 * Sums up the analytics files of a data folder and gives the result as text. FromDataDir reads the
 * collector's file and then the local queue into one report, counting an event found in both once,
 * by its id; Text and the two totals only read what it filled in. Lines that are not JSON objects
 * are skipped, and missing or mistyped members count as empty or zero, so a damaged line does not
 * distort the rest.
 */
#include "platform/analytics/analytics_report.h"

#include "core/storage/durable_file.h"
#include "core/storage/json_reader.h"
#include "platform/analytics/analytics_collector.h"
#include "platform/analytics/analytics_queue.h"
#include "platform/analytics/analytics_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace platform {

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// 3725 seconds give 1 h 2 min 5 s: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
std::string Duration(double seconds) {
    // A hand-edited queue may claim any play time: shown bounded rather than converted past
    // what a long holds.
    constexpr double kLongest = 1e15;
    // Infinity and NaN are caught before clamp, which would let NaN through into the conversion.
    const long whole = static_cast<long>(std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongest) : 0.0);
    return std::to_string(whole / 3600) + " h " + std::to_string(whole / 60 % 60) + " min " +
           std::to_string(whole % 60) + " s";
}

// An absent key and a value of another type both give an empty string. find on a JSON value that
// is no object finds nothing, so the event's fields may be of any type.
std::string Member(const nlohmann::json& event, const char* key) {
    const auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double Number(const nlohmann::json& event, const char* key) {
    const auto it = event.find(key);
    return it != event.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

// AdMob values arrive in millionths of the currency unit: 2500 becomes 0.0025. Values of other
// platforms are taken as they are.
double AnalyticsReport::Revenue(const std::string& platform, double value) {
    return platform == "admob" ? value / 1e6 : value;
}

AnalyticsReport AnalyticsReport::FromDataDir(const std::filesystem::path& dataDir) {
    AnalyticsReport report;
    std::set<std::string> seen;
    std::set<std::string> sessions;
    std::map<std::string, double> sessionLength;
    auto take = [&](const std::filesystem::path& file, bool queued) {
        const auto text = engine::DurableFile::Read(file);
        if (!text) return;
        for (const std::string& line : AnalyticsQueue::CompleteLines(*text)) {
            const auto event = engine::JsonReader::ParseUntrusted(line);
            if (!event.is_object()) continue;
            const std::string id = Member(event, "id");
            // Events without an id cannot be compared, so each of them counts.
            if (!id.empty() && !seen.insert(id).second) continue;
            ++report.events;
            if (queued) ++report.stillQueued;
            const std::string kind = Member(event, "kind");
            const std::string session = Member(event, "session");
            // The longest time seen in the session's events stands for the session; adding them up
            // would count the same time again. Events with 30, 90 and 60 make 90.
            double& length = sessionLength[session];
            length = std::max({length, Number(event, "played"), Number(event, "length")});
            // Only sessions with a start event are counted, though play time also includes
            // sessions whose start is not in the files.
            if (kind == "session_start") sessions.insert(session);
            if (kind == "progression") {
                const std::string mode = Member(event, "mode");
                Level& level = report.levels[(mode.empty() ? "" : mode + " ") + Member(event, "progression")];
                const std::string status = Member(event, "status");
                if (status == "start") ++level.started;
                if (status == "complete") ++level.completed;
                if (status == "fail") ++level.failed;
            }
            if (kind == "design" && Member(event, "event") == "ad_impression" && event.contains("fields")) {
                const nlohmann::json& fields = event["fields"];
                const std::string platform = Member(fields, "ad_platform");
                Ads& format = report.ads[{platform, Member(fields, "ad_format")}];
                ++format.impressions;
                format.revenue += Revenue(platform, Number(fields, "value"));
            }
        }
    };
    // The order matters: an event in both files is met as collected first, so the queue's copy is
    // not counted as still queued.
    take(dataDir / AnalyticsCollector::kFileName, false);
    take(dataDir / AnalyticsService::kQueueFile, true);
    const auto rejected = engine::DurableFile::Read(AnalyticsQueue(dataDir / AnalyticsService::kQueueFile).rejectedFile());
    if (rejected) report.rejected = static_cast<int>(AnalyticsQueue::CompleteLines(*rejected).size());
    report.sessions = static_cast<int>(sessions.size());
    for (const auto& [session, length] : sessionLength) report.playSeconds += length;
    return report;
}

// Counts starts, not levels: a level begun three times adds 3.
int AnalyticsReport::LevelsStarted() const {
    int total = 0;
    for (const auto& [name, level] : levels) total += level.started;
    return total;
}

int AnalyticsReport::LevelsCompleted() const {
    int total = 0;
    for (const auto& [name, level] : levels) total += level.completed;
    return total;
}

std::string AnalyticsReport::Text() const {
    std::string out = "Events: " + std::to_string(events) + " (" + std::to_string(stillQueued) +
                      " not yet delivered to the collector)\n";
    if (rejected > 0)
        out += "Rejected: " + std::to_string(rejected) + " queued lines no collector takes, moved to " +
               std::string(AnalyticsService::kQueueFile) + ".rejected\n";
    out += "Sessions: " + std::to_string(sessions) + "\n";
    out += "Play time: " + Duration(playSeconds) + "\n";
    out += "Levels: started " + std::to_string(LevelsStarted()) + ", completed " + std::to_string(LevelsCompleted()) + "\n";
    for (const auto& [name, level] : levels) {
        // The 100.0 makes the division a floating one: 3 of 4 is 75.0 %. A level with no start in
        // the files gets a dash instead of a division by zero.
        const std::string rate =
            level.started > 0 ? Fixed(100.0 * level.completed / level.started, 1) + " %" : std::string("-");
        out += "  " + name + ": started " + std::to_string(level.started) + ", completed " +
               std::to_string(level.completed) + ", failed " + std::to_string(level.failed) + ", completion rate " +
               rate + "\n";
    }
    out += "Ad impressions:" + std::string(ads.empty() ? " none\n" : "\n");
    for (const auto& [key, value] : ads)
        out += "  " + key.first + " " + key.second + ": " + std::to_string(value.impressions) + " impressions, revenue " +
               Fixed(value.revenue, 6) + "\n";
    return out;
}

}  // namespace platform
