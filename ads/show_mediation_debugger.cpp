/*
 * Connects a button to the mediation controller's debugger when the object awakes, and logs a
 * warning on a click that finds no controller.
 */
#include "ads/show_mediation_debugger.h"

#include "ads/applovin_ads_controller.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"

namespace game {

void ShowMediationDebugger::Awake() {
    // A button set beforehand wins over one on this object; with neither, nothing is connected.
    if (!_button) _button = gameObject()->GetComponent<engine::Button>();
    if (_button) _button->onClick.AddListener(this, &ShowMediationDebugger::ShowMediationDebuggerClicked);
}

void ShowMediationDebugger::ShowMediationDebuggerClicked() {
    if (ApplovinAdsController* mediation = ApplovinAdsController::Instance()) {
        mediation->ShowMediationDebugger();
    } else {
        engine::Logger::Warning("No mediation network to debug");
    }
}

}  // namespace game
