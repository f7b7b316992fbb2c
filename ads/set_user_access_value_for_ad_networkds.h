#pragma once

#include "ads/loading_screen.h"
#include "core/scene/game_object.h"
#include "core/scene/interface_ref.h"
#include "core/scene/ref.h"
#include "core/scene/singleton.h"
#include "core/flow/time_hold.h"

namespace game {

// The start scene's first-launch consent panel. Until it is answered the game stands still;
// the answer is stored, and from then on the start scene moves straight on to its next scene.
// The answer is the game's own record: no ad network is told.
class SetUserAccessValueForAdNetworkds : public engine::Singleton<SetUserAccessValueForAdNetworkds> {
public:
    engine::Ref<engine::GameObject> consentPanelToEnable;
    engine::InterfaceRef<LoadingScreen> sceneLoader;  // loads its configured scene once answered

    void Awake() override;
    void OnDisable() override;

    void SetConsentToYes();
    void SetConsentToNo();
    void PostUserAction();

private:
    void Answer(int consentValue);

    bool removingCopy_ = false;  // a later duplicate on its way out
    engine::TimeHold unanswered_{"first-launch consent panel"};
};

}  // namespace game
