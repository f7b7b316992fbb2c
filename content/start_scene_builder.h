#pragma once

namespace engine {
class Engine;
}

namespace game {

class SetUserAccessValueForAdNetworkds;

// The start scene "Start": the run-wide services, the sound hub and the remote ad
// configuration's download, the first launch's
// consent question (the game stands still until it is answered), then the loading screen
// that opens the main menu.
class StartSceneBuilder {
public:
    static constexpr const char* kConsentPanel = "ConsentPanel";
    static constexpr const char* kConsentYesButton = "ConsentYesButton";
    static constexpr const char* kConsentNoButton = "ConsentNoButton";
    static constexpr float kLoadSeconds = 2;  // the loading screen's minimum display time

    static void Register(engine::Engine& engine);
    static SetUserAccessValueForAdNetworkds* Build();
};

}  // namespace game
