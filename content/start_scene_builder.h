#pragma once

namespace engine {
class Engine;
}

namespace game {

class SetUserAccessValueForAdNetworkds;

// The start scene "Start": the run-wide services, the sound hub, the analytics and
// notifications and the remote ad configuration's download, the first launch's
// consent question (the game stands still until it is answered), then the loading screen
// that opens the main menu.
class StartSceneBuilder {
public:
    static constexpr const char* kConsentPanel = "ConsentPanel";
    static constexpr const char* kConsentYesButton = "ConsentYesButton";
    static constexpr const char* kConsentNoButton = "ConsentNoButton";
    static constexpr float kLoadSeconds = 2;  // the loading screen's minimum display time
    static constexpr int kDailyRewardReminderId = 6;  // after the retention reminders' 3, 4 and 5

    static void Register(engine::Engine& engine);
    static SetUserAccessValueForAdNetworkds* Build();

private:
    // The analytics SDK's start and the session and play-time marks.
    static void BuildAnalytics();
    // The notification service and manager, the retention reminders and the daily reward's.
    static void BuildNotifications();
};

}  // namespace game
