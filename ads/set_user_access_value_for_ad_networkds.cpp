/*
 * Asks for consent on first launch and sends the start scene onward once an answer is stored.
 * Awake either finds the stored answer and goes straight to PostUserAction, or takes the time hold
 * and shows the panel; the two button handlers meet in Answer, which releases the hold, stores the
 * answer and takes the same way out.
 */
#include "ads/set_user_access_value_for_ad_networkds.h"

#include "core/system/logger.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/storage/player_prefs.h"
#include "core/system/screen.h"
#include "core/ui/panel_switch.h"
#include "progress/preference_keys.h"

namespace game {

using engine::PlayerPrefs;

void SetUserAccessValueForAdNetworkds::Awake() {
    SetUp();
    // SetUp has to run first, since it settles which instance is shared; a duplicate leaves here
    // before it can freeze time or show the panel.
    removingCopy_ = !IsSharedInstance();
    if (removingCopy_) return;
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (PlayerPrefs::GetInt(PreferenceKeys::kIsConsentSetted, 0) != 0) {
        PostUserAction();
    } else {
        unanswered_.Take();
        engine::PanelSwitch::Show(consentPanelToEnable, true, "consentPanelToEnable");
    }
}

void SetUserAccessValueForAdNetworkds::OnDisable() {
    // A copy removing itself never took the hold, so it cannot unfreeze the panel waiting.
    unanswered_.GiveBack();
}

void SetUserAccessValueForAdNetworkds::SetConsentToYes() { Answer(1); }
void SetUserAccessValueForAdNetworkds::SetConsentToNo() { Answer(0); }

void SetUserAccessValueForAdNetworkds::Answer(int consentValue) {
    unanswered_.GiveBack();
    // This marks that an answer exists, so a No also skips the panel on later launches; the answer
    // itself is 1 or 0 in kConsentValue.
    PlayerPrefs::SetInt(PreferenceKeys::kIsConsentSetted, 1);
    PlayerPrefs::SetInt(PreferenceKeys::kConsentValue, consentValue);
    PostUserAction();
}

void SetUserAccessValueForAdNetworkds::PostUserAction() {
    // Without a dispatcher the queued step would never run and the start scene would hang.
    if (!engine::MainThreadDispatcher::Instance()) {
        engine::Logger::Warning("SetUserAccessValueForAdNetworkds: no MainThreadDispatcher, adding one");
        gameObject()->AddComponent<engine::MainThreadDispatcher>();
    }
    engine::Ref<SetUserAccessValueForAdNetworkds> self(this);
    engine::MainThreadDispatcher::Enqueue([self] {
        // The step runs later from the queue, when the component may already be gone, so the
        // reference is tested before use.
        if (!self) {
            engine::Logger::Warning("Consent answered, but its panel is gone before the next scene was loaded");
            return;
        }
        engine::PanelSwitch::Show(self->consentPanelToEnable, false, "consentPanelToEnable");
        if (self->sceneLoader) self->sceneLoader->LoadScene();
        else engine::Logger::Error("SetUserAccessValueForAdNetworkds: the scene left sceneLoader unset");
    });
}

}  // namespace game
