#pragma once

#include "core/flow/event.h"
#include "core/scene/interface_ref.h"
#include "core/scene/singleton.h"
#include "progress/watch_video_receiver.h"

#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The coin hub: the stored balance, the event every coin label follows, and the single
// place where rewards from outside the level runs (rewarded ads, the daily and timed
// rewards, achievements) turn into coins or vehicles.
class Data_Container : public engine::Singleton<Data_Container> {
public:
    engine::Event<> onCoinsUpdate;
    // Set by the watch-video store before its first frame; empty once it is destroyed.
    engine::InterfaceRef<WatchVideoReceiver> watchVideoStore;
    // What the next completed rewarded ad pays for; set by whoever asks for the ad, never
    // reset after use.
    static inline int currentRewardedAdId = 0;

    // Reads the stored "Coins" at the moment of the call.
    int Coins() const;
    // Stores the balance, then announces it. `together` are written in the same transaction
    // (the earnings a reward adds to, the level it unlocks): a kill leaves all or none.
    void SetCoins(int value, const std::vector<std::pair<std::string_view, int>>& together = {});
    // a + b held to the range of a stored int: huge rewards saturate instead of wrapping.
    static int CappedSum(int a, int b);

    // A rewarded ad completed: pays according to currentRewardedAdId.
    void RewardedAdWatched();

    // The daily reward component's claim of `day` (0-based) worth `reward`.
    static void DailyRewardCallBack(int day, int reward);
    // The timed reward component's claim; its amount is tallied elsewhere, nothing is paid.
    static void TimeRewardCallBack(int index);
    // Adds to the stored balance and announces it on the shared instance, if there is one.
    static void CoinsAddition(int coins);
    // The achievements component's hooks. Achievements pay nothing in this game.
    static void OnAchievementCallBack(int achievementId);
    static void AchievementAddProgress(int id, int countProgress);

    // Vehicles a daily vehicle reward may grant, in the order they are given.
    static constexpr int kGrantableVehicles[] = {1, 2, 3, 4};
    static constexpr int kRewardedAdCoins = 1000;

protected:
    // Also connects the reward components' claims to the grants above.
    void SetUp() override;
};

}  // namespace game
