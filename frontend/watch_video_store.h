#pragma once

#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/scene/singleton.h"
#include "core/ui/text.h"
#include "progress/watch_video_receiver.h"

#include <string>
#include <vector>

namespace game {

// The watch-video store: each item pays its coins once its number of videos has been
// watched, counted in the progress store. Its watch buttons ask for a rewarded ad with the
// reward identifier they pass; a completed ad for identifier 0 reaches WatchVideoSuccess(0).
class WatchVideoStore : public engine::Singleton<WatchVideoStore>, public WatchVideoReceiver {
public:
    // Per item, sharing the item index; set with the scene.
    std::vector<int> numberOfvideo;
    std::vector<int> watchVideoReward;
    std::vector<engine::Ref<engine::Text>> watchedVideosCountText;
    std::vector<engine::Ref<engine::Text>> TotalWatchVideoText;
    std::vector<engine::Ref<engine::Text>> rewardTextWatchVideo;
    engine::Ref<engine::GameObject> storeInnerPanel;
    engine::Ref<engine::GameObject> erroPanel;  // no connection

    static inline const std::string kCoinsSuffix = " Coins";

    static int GetWatchedVideo(int item);
    static void SetWatchedVideo(int videoNo, int value);

    // Fills the labels and offers itself to the coin hub as the store that ads for item 0
    // pay into.
    void Start() override;

    void UpdateWatchedVideosCountText();
    void UpdateTotalWatchedVideosCountText();
    // A watch button: without a network the error panel, otherwise the ad for `value`.
    void WatchVideoBtnClicked(int value);
    void ShowRewardedAd(int rewardedAdId);
    // Counts one watched video for the item and pays the item when its count is reached.
    void WatchVideoSuccess(int videoNo) override;
    void OpenWatchVideoStore();
    void BackButtonClick();
    static bool IsInternetAvailable();
};

}  // namespace game
