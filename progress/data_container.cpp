/*
 * Pays rewards into the stored coin balance and announces each change through onCoinsUpdate. The
 * balance lives in the preference store, not in this object, so the static reward callbacks can
 * pay without an instance. SetUp hands those callbacks to the platform's reward hooks.
 */
#include "progress/data_container.h"

#include "core/system/debug_extensions.h"
#include "core/storage/player_prefs.h"
#include "platform/rewards/reward_grants.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"

#include <algorithm>
#include <limits>

namespace game {

using engine::DebugExtensions;
using engine::PlayerPrefs;

void Data_Container::SetUp() {
    Singleton::SetUp();
    platform::RewardGrants::daily = &Data_Container::DailyRewardCallBack;
    platform::RewardGrants::timed = &Data_Container::TimeRewardCallBack;
    platform::RewardGrants::achievement = &Data_Container::OnAchievementCallBack;
}

int Data_Container::Coins() const { return PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0); }

// Replaces the balance and doesn't add to it. The event comes after the write, so listeners that
// call Coins() read the new value.
void Data_Container::SetCoins(int value, const std::vector<std::pair<std::string_view, int>>& together) {
    std::vector<std::pair<std::string_view, int>> values{{PreferenceKeys::kCoins, value}};
    values.insert(values.end(), together.begin(), together.end());
    PlayerPrefs::SetInts(values);
    onCoinsUpdate.Invoke();
}

int Data_Container::CappedSum(int a, int b) {
    // Added in 64 bits, then clamped: 2,147,483,000 + 1,000 gives 2,147,483,647 instead of
    // wrapping to a negative balance.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Data_Container::RewardedAdWatched() {
    switch (currentRewardedAdId) {
        case 0:
            // Id 0 pays through the watch-video store, and only while that is active and enabled.
            if (watchVideoStore && watchVideoStore.object()->isActiveAndEnabled()) watchVideoStore->WatchVideoSuccess(0);
            break;
        case 1:
        case 999:
        case 9999:
            CoinsAddition(kRewardedAdCoins);
            break;
        default:
            break;
    }
}

void Data_Container::DailyRewardCallBack(int day, int reward) {
    DebugExtensions::LogError("Dialy reward call back day : " + std::to_string(day));
    if (day < 0 || day > 6) return;
    // Days count from 0, so these are the third and sixth; their coin reward is ignored.
    if (day == 2 || day == 5) {
        // A vehicle day: the first vehicle not owned yet, or nothing once all are owned.
        for (int vehicle : kGrantableVehicles) {
            // With 1 and 2 owned, this unlocks 3 and stops: one claim grants one vehicle.
            if (DatabaseManager::GetVehicleUnlocked(vehicle) == 0) {
                DatabaseManager::SetVehicleUnlocked(vehicle);
                return;
            }
        }
        return;
    }
    CoinsAddition(reward);
}

void Data_Container::TimeRewardCallBack(int index) {
    DebugExtensions::LogError("Claimed Time Reward With Index : " + std::to_string(index));
}

void Data_Container::CoinsAddition(int coins) {
    // Stored first, so the coins are kept even when no instance exists to announce them.
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, CappedSum(PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0), coins));
    if (Data_Container* shared = Instance()) shared->onCoinsUpdate.Invoke();
}

void Data_Container::OnAchievementCallBack(int /*achievementId*/) {}
void Data_Container::AchievementAddProgress(int /*id*/, int /*countProgress*/) {}

}  // namespace game
