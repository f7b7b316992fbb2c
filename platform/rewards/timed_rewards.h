#pragma once

#include "core/flow/event.h"
#include "core/scene/singleton.h"
#include "platform/rewards/reward.h"
#include "platform/rewards/reward_clock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Rewards that become claimable a waiting time after their wait began: when the reward was
// first seen, and again after every claim. The waits run in real time, across restarts: the
// moment each reward becomes ready is stored under keys of this component's own.
class TimedRewards : public engine::Singleton<TimedRewards> {
public:
    struct Entry {
        Reward reward;
        int waitSeconds = 0;
        bool operator==(const Entry&) const = default;
        static Entry Read(const engine::JsonReader& item);  // a Reward plus "waitSeconds"
        static constexpr int kMaxWaitSeconds = 30 * 24 * 3600;
    };

    std::vector<Entry> rewards;  // filled from the settings "rewards.timed" when set up
    RewardClock clock;
    engine::Event<int> onClaimPrize;  // the claimed index, after it was paid

    static std::vector<Entry> DefaultRewards();
    static std::string ReadyAtKey(int index) { return "TimedRewards." + std::to_string(index) + ".ReadyAt"; }

    void Start() override;

    // The reward at `index`; an empty record, logged, outside the table.
    Reward GetReward(int index) const;
    int count() const { return static_cast<int>(rewards.size()); }

    // These start the reward's wait if it has not begun yet.
    bool IsClaimable(int index);
    std::int64_t SecondsLeft(int index);
    // Pays the reward through the game's grant, starts its next wait and raises onClaimPrize.
    // False, logged, before its time, outside the table or when nothing can pay it.
    bool Claim(int index);

protected:
    void SetUp() override;

private:
    bool InTable(int index) const;
    void StartWait(int index, std::int64_t now);
    std::int64_t ReadyAt(int index, std::int64_t now);
};

}  // namespace platform
