#pragma once

#include "core/ref.h"
#include "core/singleton.h"
#include "core/text.h"

#include <string>
#include <vector>

namespace game {

// The watch-video store's counting of watched videos: each item pays its coins once its
// number of videos has been watched. Its panels, buttons and ad requests come with the store
// screen; this part holds what a completed rewarded ad reaches.
class WatchVideoStore : public engine::Singleton<WatchVideoStore> {
public:
    // Per item, sharing the item index; set with the scene.
    std::vector<int> numberOfvideo;
    std::vector<int> watchVideoReward;
    std::vector<engine::Ref<engine::Text>> watchedVideosCountText;

    static std::string WatchedVideoKey(int item) { return "GetWatchVideo" + std::to_string(item); }
    static int GetWatchedVideo(int item);
    static void SetWatchedVideo(int videoNo, int value);

    // Offers itself to the coin hub as the store that ads for item 0 pay into.
    void Start() override;

    // Counts one watched video for the item and pays the item when its count is reached.
    void WatchVideoSuccess(int videoNo);
};

}  // namespace game
