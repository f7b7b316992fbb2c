/*
 * Turns the enabling of a panel, or a button's call, into requests on the ads facade, and does
 * nothing when no facade exists. A rewarded request first stores its reward id class-wide, because
 * the PayRewardedAd callback handed to the facade takes no arguments and so cannot carry the id
 * itself.
 */
#include "ads/ad_caller.h"

#include "ads/show_ads_controller.h"
#include "progress/data_container.h"

namespace game {

namespace {

void PayRewardedAd() {
    if (Data_Container* coins = Data_Container::Instance()) coins->RewardedAdWatched();
}

}  // namespace

void AdCaller::OnEnable() {
    ShowAdsController* facade = ShowAdsController::Instance();
    if (!facade) return;
    // Both flags may be set: the interstitial is then asked for first and the rewarded ad straight
    // after.
    if (doShowStaticAdOnEnable) facade->ShowInterstitialAd(doForceToPlayAdmobAd, false);
    if (doShowRewardedAdOnEnable) ShowRewardedAd();
}

void AdCaller::PrepareReward() const { Data_Container::currentRewardedAdId = currentRewardedAdId; }

void AdCaller::ShowStaticAd(bool doConsiderAsRewardedAd) {
    ShowAdsController* facade = ShowAdsController::Instance();
    if (!facade) return;
    if (doConsiderAsRewardedAd) PrepareReward();
    facade->ShowInterstitialAd(doForceToPlayAdmobAd, doConsiderAsRewardedAd,
                               doConsiderAsRewardedAd ? ShowAdsController::Reward(PayRewardedAd) : nullptr);
}

void AdCaller::ShowRewardedAd() {
    ShowAdsController* facade = ShowAdsController::Instance();
    if (!facade) return;
    PrepareReward();
    facade->ShowRewardedAd(doForceToPlayAdmobAd, PayRewardedAd);
}

bool AdCaller::IsInternetAvailable() { return ShowAdsController::IsInternetAvailable(); }

}  // namespace game
