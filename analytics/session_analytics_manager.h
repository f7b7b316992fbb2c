#pragma once

#include "core/scene/singleton.h"

#include <string>
#include <vector>

namespace game {

// Counts the application's sessions and adds up play time (game time, so a frozen game adds
// nothing) in the preference store, and reports when this session or the total play time
// reaches one of the scene's minute marks.
class SessionAnalyticsManager : public engine::Singleton<SessionAnalyticsManager> {
public:
    struct TimeEvent {
        int timeToSendEvent = 0;  // minutes
    };
    static constexpr double kCheckInterval = 0.5;

    std::string sessionTimePreString = "Session_";
    std::string sessionTimePostString = "_Minutes_";
    std::string playTimeString = "PlayTime_Minutes_";
    std::vector<TimeEvent> sessionTimeEvents;  // set with the scene
    std::vector<TimeEvent> playTimeEvents;     // set with the scene
    // Seconds. Doubles rather than floats: a float summing frame times drifts by whole
    // seconds over a long play time.
    double currentSessionTime = 0;
    double totalPlayTime = 0;
    double currentTime = 0;

    int SessionCount();
    void SetSessionCount(int count);
    static int TotalPlayTime();
    static void SetTotalPlayTime(int seconds);

    void Start() override;
    void Update() override;
    // To the ad analytics when there is a network and one exists; otherwise dropped.
    void SendAnalytics(const std::string& eventName);

private:
    int _sessionCount = -1;  // -1: not read yet
    // The whole seconds of the last check; marks up to them have been reported.
    int checkedSessionSeconds_ = 0;
    int checkedTotalSeconds_ = 0;
};

}  // namespace game
