#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace platform {

// The totals behind the operators' dashboard, kept from the collector's file as it grows:
// each Refresh reads only the lines appended since the last one (from the start again
// when the file was replaced by a shorter one), so a large file is read once.
// An event sent twice (the same id) counts once. Safe to use from several threads.
class AnalyticsTally {
public:
    // What a dashboard view asks for; empty members take everything.
    struct Filter {
        std::string mode;  // "Mission", "Parking"
        std::string from;  // first day, "2026-12-24" (UTC)
        std::string to;    // last day, included
        bool Takes(const std::string& day) const;
    };

    explicit AnalyticsTally(std::filesystem::path file);

    void Refresh();

    nlohmann::json Sessions(const Filter& filter) const;  // by day: sessions, play seconds
    nlohmann::json Funnel(const Filter& filter) const;    // by mode and level
    nlohmann::json Ads(const Filter& filter) const;       // by network and format, and by day
    nlohmann::json Events(const Filter& filter) const;    // the other named events, by name
    nlohmann::json Overview() const;                      // events read, unreadable lines, modes, days

    static std::string DayOf(double unixSeconds);

private:
    struct Level {
        int started = 0;
        int completed = 0;
        int failed = 0;
    };
    struct AdTotals {
        int impressions = 0;
        double revenue = 0;
    };
    struct Session {
        std::string day;  // of its first event
        bool started = false;
        double played = 0;
        std::string lastMode, lastLevel, lastStatus;  // its last level event: where it stopped
    };
    using LevelKey = std::tuple<std::string, std::string, std::string>;  // day, mode, level
    using AdsKey = std::tuple<std::string, std::string, std::string>;    // day, network, format

    void Take(const std::string& line);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    uintmax_t readUpTo_ = 0;
    int64_t events_ = 0;
    int64_t unreadable_ = 0;
    std::unordered_set<uint64_t> seenIds_;  // hashes of the ids
    double lastDayNumber_ = -1;             // days since 1970 of the last event read
    std::string lastDay_;
    std::unordered_map<std::string, Session> sessions_;
    std::map<LevelKey, Level> levels_;
    std::map<AdsKey, AdTotals> ads_;
    std::map<std::pair<std::string, std::string>, int> namedEvents_;  // day, name
};

}  // namespace platform
