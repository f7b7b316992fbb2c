#pragma once

namespace game {

// The store that rewarded ads for watch-video item 0 pay into. The coin hub knows it only by
// this interface: the store is a menu screen, a layer above the hub.
class WatchVideoReceiver {
public:
    // Counts one watched video for the item and pays the item when its count is reached.
    virtual void WatchVideoSuccess(int videoNo) = 0;

protected:
    ~WatchVideoReceiver() = default;
};

}  // namespace game
