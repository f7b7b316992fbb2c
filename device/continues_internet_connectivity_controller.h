#pragma once

#include "core/game_object.h"
#include "core/ref.h"
#include "core/singleton.h"

namespace game {

// Watches the network during a level: every few seconds it looks at the reachability; when
// the network is gone it freezes the game under the no-internet screen, and when it is back
// it restores the game speed that was in use and asks for a full-screen ad.
class ContinuesInternetConnectivityController : public engine::Singleton<ContinuesInternetConnectivityController> {
public:
    // Counted in physics-step lengths, which go on while the game is frozen.
    float waitTimeToCheck = 5;
    engine::Ref<engine::GameObject> internetConnectivityCanvas;  // the no-internet screen
    float timeCounter = 0;
    float lastTimeScale = 1;

    void Update() override;
    // Leaving the scene while frozen gives the next scene its game speed back.
    void OnDestroy() override;

    static bool IsInternetAvailable();
    void PauseTimeScale();
    void ResumeTimeScale();

private:
    void Check();
    bool ScreenShown() const;
    void ShowScreen(bool shown);

    bool frozeTheGame_ = false;
};

}  // namespace game
