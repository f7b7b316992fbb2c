#include "frontend/store.h"

#include "ads/show_ads_controller.h"
#include "core/system/logger.h"
#include "core/ui/panel_switch.h"
#include "frontend/sound_manager.h"
#include "progress/data_container.h"

namespace game {

void Store::Awake() { ClaimInstance(); }

void Store::OpenStore() {
    engine::PanelSwitch::Show(storePanel, true, "storePanel");
    SoundManager::PlayButtonClick();
}

void Store::CloseStore() {
    engine::PanelSwitch::Show(storePanel, false, "storePanel");
    SoundManager::PlayButtonClick();
}

void Store::RewardCoinPack1() {
    currentReward = kCoinPack;
    ShowAdsController* ads = ShowAdsController::Instance();
    if (!ads) {
        engine::Logger::Error("Store: no ShowAdsController is alive; no ad asked for");
        return;
    }
    // The completed ad pays by the identifier last set. Left as it was, the pack would pay
    // whatever was asked for before (nothing on a fresh game, or a watch-video store's
    // video); 1 pays the pack's coins.
    Data_Container::currentRewardedAdId = kCoinPack;
    ads->ShowRewardedAd(false, [] {
        if (Data_Container* coins = Data_Container::Instance()) coins->RewardedAdWatched();
    });
}

void Store::RewardUser() {
    if (currentReward == kCoinPack) Data_Container::CoinsAddition(Data_Container::kRewardedAdCoins);
}

}  // namespace game
