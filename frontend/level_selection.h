#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/button.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"

#include <string>
#include <vector>

namespace game {

// One mode's grid of level buttons: marks each level playable, completed or locked from
// that mode's unlock counter, pops the buttons in, and starts the chosen level.
class LevelSelection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> vehicleSelectionPanel;
    engine::Ref<engine::GameObject> loadingPanel;      // carries the SceneLoader
    std::vector<engine::Ref<engine::Button>> levelButtons;  // in level order
    bool isParkingMode = false;
    // Levels the game has, first ones first; the buttons past them stay locked whatever the
    // counter says. Negative (kAllLevels): every button has its level.
    int playableLevels = kAllLevels;
    int levelsUnlocked = 0;
    engine::Seconds wait{0.01f};  // between animation steps

    static constexpr int kAllLevels = -1;
    static inline const std::string kMissionScene = "GamePlay";
    static inline const std::string kParkingScene = "GamePlayParking_Mode";

    void OnEnable() override;

    void CheckUnlockLevels();
    void SelectLevel(int i);
    void Back();

private:
    // Where a button's status label and lock icon sit among its children, per mode.
    int StatusChildIndex() const { return isParkingMode ? 2 : 0; }
    int LockChildIndex() const { return isParkingMode ? 0 : 1; }
    void RefreshButton(engine::Button& button, int index) const;
    void SetButtonsScale(float scale) const;
    engine::Routine ButtonAnimationCoroutine();

    engine::Coroutine animation_;
};

}  // namespace game
