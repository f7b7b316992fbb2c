/*
 * Runs one wait per table entry, stored as the absolute moment it ends, so it goes on while the
 * program is closed. The queries and Claim all go through ReadyAt, which returns the stored moment
 * or begins a new wait when there is no usable one, so even a query can write to the store.
 * ReadyAt and StartWait index the table unchecked, so the index must be in range before they are
 * called.
 */
#include "platform/rewards/timed_rewards.h"

#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "platform/rewards/reward_grants.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace platform {

using engine::Logger;
using engine::PlayerPrefs;

TimedRewards::Entry TimedRewards::Entry::Read(const engine::JsonReader& item) {
    return Entry{Reward::Read(item), item.Integer("waitSeconds", 0, kMaxWaitSeconds)};
}

std::vector<TimedRewards::Entry> TimedRewards::DefaultRewards() {
    return {
        {{"Coins", 20, "Rewards/coins_small"}, 30 * 60},
        {{"Coins", 50, "Rewards/coins_medium"}, 2 * 60 * 60},
        {{"Coins", 150, "Rewards/coins_large"}, 6 * 60 * 60},
    };
}

void TimedRewards::SetUp() {
    Singleton::SetUp();
    if (!IsSharedInstance()) return;
    rewards = ReadSettingsObjects("rewards.timed", DefaultRewards(), Entry::Read);
}

void TimedRewards::Start() {
    const std::int64_t now = clock.Now();
    // Called for its side effect: a reward without a stored moment begins its wait now, not when a
    // screen first asks.
    for (int i = 0; i < count(); ++i) ReadyAt(i, now);
}

bool TimedRewards::InTable(int index) const {
    if (index >= 0 && index < count()) return true;
    Logger::Error("Timed reward " + std::to_string(index) + " is outside the table of " + std::to_string(count()));
    return false;
}

Reward TimedRewards::GetReward(int index) const {
    return InTable(index) ? rewards[static_cast<size_t>(index)].reward : Reward{};
}

void TimedRewards::StartWait(int index, std::int64_t now) {
    PlayerPrefs::SetString(ReadyAtKey(index), std::to_string(now + rewards[static_cast<size_t>(index)].waitSeconds));
}

std::int64_t TimedRewards::ReadyAt(int index, std::int64_t now) {
    const std::string key = ReadyAtKey(index);
    // Bounds how far off a stored moment may be. With a wait of 1800 and 10000 stored, now 9000
    // leaves 1000 and is kept, while now 5000 leaves 5000 and restarts, ready at 6800. A moment
    // already past gives a negative difference and is kept, so the reward stays ready.
    const int wait = rewards[static_cast<size_t>(index)].waitSeconds;
    if (PlayerPrefs::HasKey(key)) {
        const std::string stored = PlayerPrefs::GetString(key);
        const char* last = stored.data() + stored.size();
        std::int64_t readyAt = 0;
        const auto [end, error] = std::from_chars(stored.data(), last, readyAt);
        // The end check rejects text that only starts with a number, such as "12x".
        if (error != std::errc() || end != last)
            Logger::Error("Timed reward " + std::to_string(index) + ": unreadable ready time '" + stored +
                          "', its wait starts again");
        else if (readyAt - now <= wait)
            return readyAt;
        // Otherwise further off than a whole wait: the clock was set back, and the wait
        // starts again rather than lasting as long as the clock jumped.
    }
    StartWait(index, now);
    return now + wait;
}

bool TimedRewards::IsClaimable(int index) {
    if (!InTable(index)) return false;
    const std::int64_t now = clock.Now();
    return now >= ReadyAt(index, now);
}

std::int64_t TimedRewards::SecondsLeft(int index) {
    if (!InTable(index)) return 0;
    const std::int64_t now = clock.Now();
    return std::max<std::int64_t>(0, ReadyAt(index, now) - now);
}

bool TimedRewards::Claim(int index) {
    if (!InTable(index)) return false;
    const std::int64_t now = clock.Now();
    if (now < ReadyAt(index, now)) {
        Logger::Warning("Timed reward " + std::to_string(index) + " is not ready yet");
        return false;
    }
    if (!RewardGrants::Connected(RewardGrants::timed, "Timed reward")) return false;
    RewardGrants::timed(index);
    // The next wait counts from the claim, not from when the reward became ready: with a wait of
    // 1800, one ready at 1000 and claimed at 4000 is ready again at 5800, so missed waits do not
    // pile up.
    StartWait(index, now);
    onClaimPrize.Invoke(index);
    return true;
}

}  // namespace platform
