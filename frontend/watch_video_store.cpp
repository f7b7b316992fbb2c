/*
 * Counts watched videos per item in PlayerPrefs and pays the item's coins once its count reaches
 * the number required. A button press checks the connection, notes the item in Data_Container and
 * asks for an ad, whose callback reports to Data_Container. WatchVideoSuccess does the counting
 * and paying, and Start fills the labels and registers this store with Data_Container.
 */
#include "frontend/watch_video_store.h"

#include "ads/show_ads_controller.h"
#include "core/system/debug_extensions.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/ui/panel_switch.h"
#include "progress/data_container.h"
#include "progress/preference_keys.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Label i of `labels` shows `text(i)`, for every label the scene gave.
template <class Text>
void FillLabels(const std::vector<engine::Ref<engine::Text>>& labels, Text text) {
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i]) labels[i]->text = text(i);
}

// An index past the list gives an empty text, so surplus labels go blank.
std::string EntryText(const std::vector<int>& entries, size_t i, const std::string& suffix = "") {
    return i < entries.size() ? std::to_string(entries[i]) + suffix : "";
}

}  // namespace

// A video not yet watched reads as 0.
int WatchVideoStore::GetWatchedVideo(int item) { return PlayerPrefs::GetInt(PreferenceKeys::WatchedVideos(item), 0); }
void WatchVideoStore::SetWatchedVideo(int videoNo, int value) {
    PlayerPrefs::SetInt(PreferenceKeys::WatchedVideos(videoNo), value);
}

void WatchVideoStore::Start() {
    UpdateWatchedVideosCountText();
    UpdateTotalWatchedVideosCountText();
    FillLabels(rewardTextWatchVideo, [this](size_t i) { return EntryText(watchVideoReward, i, kCoinsSuffix); });
    Data_Container* coins = Data_Container::Instance();
    // Fills only an empty slot, so a store registered earlier keeps its place.
    if (coins && !coins->watchVideoStore) coins->watchVideoStore = this;
}

void WatchVideoStore::UpdateWatchedVideosCountText() {
    FillLabels(watchedVideosCountText, [](size_t i) { return std::to_string(GetWatchedVideo(static_cast<int>(i))); });
}

void WatchVideoStore::UpdateTotalWatchedVideosCountText() {
    // Shows how many videos each item requires, not a sum of those watched.
    FillLabels(TotalWatchVideoText, [this](size_t i) { return EntryText(numberOfvideo, i); });
}

bool WatchVideoStore::IsInternetAvailable() { return ShowAdsController::IsInternetAvailable(); }

void WatchVideoStore::WatchVideoBtnClicked(int value) {
    if (IsInternetAvailable()) ShowRewardedAd(value);
    else engine::PanelSwitch::Show(erroPanel, true, "erroPanel");
}

void WatchVideoStore::ShowRewardedAd(int rewardedAdId) {
    // Tested again for callers that skip the button; they get no error panel, just no ad.
    if (!IsInternetAvailable()) return;
    ShowAdsController* ads = ShowAdsController::Instance();
    if (!ads) {
        engine::Logger::Error("WatchVideoStore: no ShowAdsController is alive; no ad asked for");
        return;
    }
    // Has to be set before the ad is asked for, because the callback carries no item number.
    Data_Container::currentRewardedAdId = rewardedAdId;
    // The callback captures nothing and looks up Data_Container when it runs, so it does not
    // depend on this store still existing.
    ads->ShowRewardedAd(false, [] {
        if (Data_Container* coins = Data_Container::Instance()) coins->RewardedAdWatched();
    });
}

void WatchVideoStore::WatchVideoSuccess(int videoNo) {
    const auto item = static_cast<size_t>(videoNo);
    // The item must exist in both lists, as both are read below. The negative test covers the cast
    // above, which turns -1 into a huge index.
    if (videoNo < 0 || item >= numberOfvideo.size() || item >= watchVideoReward.size()) {
        engine::DebugExtensions::LogError("Watch-video item " + std::to_string(videoNo) + " does not exist");
        return;
    }
    // With 3 videos required and 1 stored, the count becomes 2 and is just saved. With 2 stored it
    // becomes 3, the coins are paid and the count returns to 0, so the next video opens a new
    // round.
    int count = GetWatchedVideo(videoNo) + 1;
    SetWatchedVideo(videoNo, count);
    if (count >= numberOfvideo[item]) {
        Data_Container::CoinsAddition(watchVideoReward[item]);
        count = 0;
        SetWatchedVideo(videoNo, count);
    }
    // Uses the local count, so after a payout the label shows 0.
    if (item < watchedVideosCountText.size() && watchedVideosCountText[item])
        watchedVideosCountText[item]->text = std::to_string(count);
}

void WatchVideoStore::OpenWatchVideoStore() { engine::PanelSwitch::Show(storeInnerPanel, true, "storeInnerPanel"); }
void WatchVideoStore::BackButtonClick() { engine::PanelSwitch::Show(storeInnerPanel, false, "storeInnerPanel"); }

}  // namespace game
