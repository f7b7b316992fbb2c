/*
 * Presses the reward buttons of the free-coins store, the coin store and a level's result while
 * the device is pinned offline, and stops the run if one gives no answer or changes the coin
 * balance. ExpectRefused does the press and both checks, and ExpectNoAd picks the answer to look
 * for. When the device is not pinned offline the Try methods return true without pressing
 * anything, so a run can call them unconditionally; false means the run has to end.
 */
#include "app/game_autopilot.h"

#include "ads/show_ads_controller.h"
#include "content/coin_store_panel_builder.h"
#include "content/garage_builder.h"
#include "content/level_panels.h"
#include "content/menu_panels_builder.h"
#include "content/store_panel_builder.h"
#include "core/scene/game_object.h"
#include "core/storage/player_prefs.h"
#include "core/ui/ui_queries.h"
#include "device/offline_switch.h"
#include "progress/preference_keys.h"

namespace game {

namespace {

bool Shown(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy();
}

// The facade's notice that no ad can be had, once it has one to show.
bool NotAvailableShown() {
    ShowAdsController* ads = ShowAdsController::Instance();
    return ads && ads->adNotAvailableCanvasInstance && ads->adNotAvailableCanvasInstance->activeInHierarchy();
}

int Coins() { return engine::PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0); }

}  // namespace

// The balance is read before the press, so a payment made in the very frame of the press is
// noticed too. `answer` may be called four times, three in the loop and once after it, so it must
// only look and change nothing.
bool GameAutopilot::ExpectRefused(const char* button, const std::function<bool()>& answer, const std::string& what) {
    const int before = Coins();
    if (!PressWhenShown(button)) return false;
    // A frame or two for the answer; without a network none of them waits for anything.
    for (int frame = 0; frame < 3 && !answer(); ++frame) LevelAutopilot::StepFrame(engine_, {});
    if (!answer()) return Stop(std::string(button) + " offline did not answer with " + what);
    if (Coins() != before) return Stop(std::string(button) + " offline paid coins");
    ++result_.rewardButtonsRefused;
    driver_.Say(std::string("offline: ") + button + " answered with " + what);
    return true;
}

bool GameAutopilot::TryStoresOffline() {
    if (!OfflineSwitch::IsPinnedOffline()) return true;
    if (!PressWhenShown(MenuPanelsBuilder::kFreeCoinsButton)) return false;
    // OK has to be pressed between the two buttons: a panel left up by the first would count as
    // the second one's answer.
    for (const int adId : {0, 1}) {
        const std::string watch = StorePanelBuilder::WatchButtonName(adId);
        if (!ExpectRefused(watch.c_str(), [] { return Shown("NoConnectionPanel"); }, "the no-connection panel") ||
            !PressWhenShown(StorePanelBuilder::kNoConnectionOkButton))
            return false;
    }
    return PressWhenShown(StorePanelBuilder::kCloseButton);
}

bool GameAutopilot::ExpectNoAd(const char* button) {
    // Until the facade has its notice to show, a refusal is the logged request going
    // unanswered: nothing shows and nothing is paid.
    const ShowAdsController* ads = ShowAdsController::Instance();
    // The prefab tells whether a notice can come at all, the instance whether it is up now.
    const bool hasNotice = ads && ads->adNotAvailableCanvasPrefab;
    return ExpectRefused(
        button, [hasNotice] { return !hasNotice || NotAvailableShown(); },
        hasNotice ? "the not-available panel" : "no ad (the facade has no not-available panel to show)");
}

bool GameAutopilot::TryCoinStoreOffline() {
    if (!OfflineSwitch::IsPinnedOffline()) return true;
    return PressWhenShown(GarageBuilder::kStoreButton) && ExpectNoAd(CoinStorePanelBuilder::kWatchButton) &&
           PressWhenShown(CoinStorePanelBuilder::kCloseButton);
}

bool GameAutopilot::TryResultRewardOffline() {
    // The button is not waited for: a result that does not offer it passes at once.
    if (!OfflineSwitch::IsPinnedOffline() || !engine::UiQueries::CanPress(LevelPanels::kTripleRewardButton)) return true;
    return ExpectNoAd(LevelPanels::kTripleRewardButton);
}

}  // namespace game
