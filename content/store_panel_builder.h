#pragma once

#include "content/menu_layers.h"

#include <string>

namespace game {

class WatchVideoStore;

// The watch-video store: videos counted towards a coin pack, and a single video paying
// coins at once.
class StorePanelBuilder {
public:
    static constexpr const char* kCloseButton = "StoreCloseButton";
    static constexpr const char* kNoConnectionOkButton = "NoConnectionOkButton";
    // The watch buttons pass their reward identifier: 0 counts a video for the coin pack,
    // 1 pays at once.
    static std::string WatchButtonName(int rewardedAdId) { return "WatchVideoButton" + std::to_string(rewardedAdId); }

    static constexpr int kPackVideos = 3;
    static constexpr int kPackCoins = 2500;

    static WatchVideoStore* Build(const MenuLayers& layers);
};

}  // namespace game
