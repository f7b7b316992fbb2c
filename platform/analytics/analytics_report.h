#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace platform {

// What a game operator asks of the analytics first, from the events the collector stored
// in a data folder and those still queued there (an event sent twice counts once).
struct AnalyticsReport {
    struct Level {
        int started = 0;
        int completed = 0;
        int failed = 0;
    };
    struct Ads {
        int impressions = 0;
        double revenue = 0;  // in the currency, whatever unit the network reports in
    };

    int events = 0;
    int stillQueued = 0;
    int rejected = 0;  // lines moved out of the queue as no collector takes them
    int sessions = 0;
    double playSeconds = 0;
    // By progression name, after the game mode ("mission LevelNo0") when the event has one.
    std::map<std::string, Level> levels;
    std::map<std::pair<std::string, std::string>, Ads> ads;     // by network and format

    static AnalyticsReport FromDataDir(const std::filesystem::path& dataDir);
    // An impression's "value" in the currency: the direct network ("admob") reports whole
    // millionths, the mediation network the amount itself.
    static double Revenue(const std::string& platform, double value);
    int LevelsStarted() const;
    int LevelsCompleted() const;
    std::string Text() const;
};

}  // namespace platform
