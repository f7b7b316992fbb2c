#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One record of the remote ad configuration: the switches and pacing times for the
// application whose package identifier is BundleId. The fields carry the document's member
// names exactly; a member the document leaves out (or gives another JSON type) keeps the
// value here. The three delays are texts holding whole seconds, as the document has them.
struct AdsToShowFlagStruct {
    std::optional<std::string> BundleId;
    bool ShowAdsFlag = false;
    bool DoShowMediatedBanner = false;
    bool DoShowMediatedAppOpen = false;
    bool DoShowAppOpenAfterAd = false;
    bool ShowCustomNativeAdsFlag = false;
    bool ShowBannerAdsFlag = true;
    bool ShowAppOpenAdsFlag = true;
    bool ShowRewardedAdsFlag = true;
    bool ShowInGameAds = true;
    std::string InGameAdsDelayTime = "120";
    bool IsAdmobLimited = false;
    bool DoShowAdsOnVehiclePickup = true;
    std::optional<std::string> BundleVersionCode;
    std::string InterstitialAdDelayTime = "10";
    std::string RewardedAdDelayTime = "30";

    // A delay text as whole seconds: optional spaces around an optionally signed run of
    // decimal digits; nothing for anything else ("12.5", "ten", "").
    static std::optional<int> ParseWholeNumber(std::string_view text);
    // The in-game ad interval: decimal digits alone, nothing round them ("+45", " 45 " and
    // "-5" are refused), as the remote configuration's authors write it.
    static std::optional<int> ParseDigits(std::string_view text);
};

// The whole document: {"AdIds": [record, ...]}.
struct AdsToShowFlagStructList {
    std::vector<AdsToShowFlagStruct> AdIds;

    // Nothing, and why in `error`, when `text` is not a JSON object. A document without
    // "AdIds" reads as an empty list.
    static std::optional<AdsToShowFlagStructList> FromJson(std::string_view text, std::string& error);
};

}  // namespace game
