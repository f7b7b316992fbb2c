#pragma once

#include "core/flow/event.h"
#include "core/scene/singleton.h"
#include "platform/rewards/achievement_keys.h"

#include <string>
#include <vector>

namespace platform {

enum class AchievementState { Locked, Available, Claimed };

// Shows the game's achievements and takes their claims. Achievement n is reached when the
// game sets AchievementKeys::Available(n); a claim is recorded under this component's own
// key, and a nonzero AchievementKeys::Claimed(n) (which only something outside the game
// sets) also counts as claimed. The game's keys are only read, at every use.
class Achievements : public engine::Singleton<Achievements> {
public:
    struct Entry {
        int id;  // 1-based, as in the game's keys
        std::string title;
        AchievementState state;
        bool operator==(const Entry&) const = default;
    };

    std::vector<std::string> titles;  // achievement id - 1; from the settings "rewards.achievements"
    engine::Event<> onChanged;         // after a claim, so a bound panel reads Entries() again

    static std::vector<std::string> DefaultTitles();
    static std::string ClaimedKey(int id) { return "Achievements." + std::to_string(id) + ".Claimed"; }

    // Every achievement in id order, with its state as stored now.
    std::vector<Entry> Entries() const;
    AchievementState StateOf(int id) const;
    // Records the claim and tells the game's achievement hook. False, logged, unless the
    // achievement is available or when nothing takes the claim.
    bool Claim(int id);

protected:
    void SetUp() override;
};

}  // namespace platform
