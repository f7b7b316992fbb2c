#include "frontend/watch_video_store.h"

#include "core/debug_extensions.h"
#include "core/player_prefs.h"
#include "progress/data_container.h"

namespace game {

using engine::PlayerPrefs;

int WatchVideoStore::GetWatchedVideo(int item) { return PlayerPrefs::GetInt(WatchedVideoKey(item), 0); }
void WatchVideoStore::SetWatchedVideo(int videoNo, int value) { PlayerPrefs::SetInt(WatchedVideoKey(videoNo), value); }

void WatchVideoStore::Start() {
    Data_Container* coins = Data_Container::Instance();
    if (coins && !coins->watchVideoStore) coins->watchVideoStore = this;
}

void WatchVideoStore::WatchVideoSuccess(int videoNo) {
    const auto item = static_cast<size_t>(videoNo);
    if (videoNo < 0 || item >= numberOfvideo.size() || item >= watchVideoReward.size()) {
        engine::DebugExtensions::LogError("Watch-video item " + std::to_string(videoNo) + " does not exist");
        return;
    }
    int count = GetWatchedVideo(videoNo) + 1;
    SetWatchedVideo(videoNo, count);
    if (count >= numberOfvideo[item]) {
        Data_Container::CoinsAddition(watchVideoReward[item]);
        count = 0;
        SetWatchedVideo(videoNo, count);
    }
    if (item < watchedVideosCountText.size() && watchedVideosCountText[item])
        watchedVideosCountText[item]->text = std::to_string(count);
}

}  // namespace game
