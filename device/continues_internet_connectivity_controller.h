#pragma once

#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/scene/singleton.h"
#include "core/flow/time_hold.h"

namespace game {

// Watches the network during a level: every few seconds it looks at the reachability; when
// the network is gone it freezes the game under the no-internet screen, and when it is back
// it gives the game back and asks for a full-screen ad.
class ContinuesInternetConnectivityController : public engine::Singleton<ContinuesInternetConnectivityController> {
public:
    // Counted in physics-step lengths, which go on while the game is frozen.
    float waitTimeToCheck = 5;
    engine::Ref<engine::GameObject> internetConnectivityCanvas;  // the no-internet screen
    float timeCounter = 0;

    void Update() override;

    static bool IsInternetAvailable();

private:
    void Check();
    bool ScreenShown() const;
    void ShowScreen(bool shown);

    // Out while the no-internet screen is up; the scene going gives it back.
    engine::TimeHold offline_{"no-internet screen"};
};

}  // namespace game
