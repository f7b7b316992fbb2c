/*
 * Works out each achievement's state from the stored flags and lets an available one be claimed
 * once. The titles, read from the settings or the built-in list, fix the ids by their position;
 * the states are read from the preference store at every call, so nothing has to be kept in step.
 * Claim relies on the same StateOf that feeds Entries, and the record it writes is what makes
 * later calls answer Claimed.
 */
#include "platform/rewards/achievements.h"

#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "platform/rewards/reward.h"
#include "platform/rewards/reward_grants.h"

namespace platform {

using engine::Logger;
using engine::PlayerPrefs;

std::vector<std::string> Achievements::DefaultTitles() {
    return {"Drive for 10 minutes", "Buy a vehicle",   "Drive for 20 minutes",
            "Unlock level 5",       "Earn 50000 coins", "Unlock level 15"};
}

void Achievements::SetUp() {
    Singleton::SetUp();
    if (!IsSharedInstance()) return;
    titles = ReadSettingsTable("rewards.achievements", DefaultTitles(),
                               [](const engine::JsonReader& holder, std::string_view key) { return holder.Strings(key); });
}

AchievementState Achievements::StateOf(int id) const {
    // Claimed is tested first because a claim leaves the available flag set; in the other order a
    // claimed achievement could be claimed again.
    if (PlayerPrefs::GetInt(ClaimedKey(id)) != 0 || PlayerPrefs::GetInt(AchievementKeys::Claimed(id)) != 0)
        return AchievementState::Claimed;
    const bool available = PlayerPrefs::GetInt(AchievementKeys::Available(id)) != 0;
    return available ? AchievementState::Available : AchievementState::Locked;
}

std::vector<Achievements::Entry> Achievements::Entries() const {
    std::vector<Entry> entries;
    for (size_t i = 0; i < titles.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        entries.push_back({id, titles[i], StateOf(id)});
    }
    return entries;
}

bool Achievements::Claim(int id) {
    // With six titles, id 7 is refused even if its available flag is stored.
    if (id < 1 || id > static_cast<int>(titles.size()) || StateOf(id) != AchievementState::Available) {
        Logger::Warning("Achievement " + std::to_string(id) + " is not available to claim");
        return false;
    }
    if (!RewardGrants::Connected(RewardGrants::achievement, "Achievement")) return false;
    RewardGrants::achievement(id);
    PlayerPrefs::SetInt(ClaimedKey(id), 1);
    onChanged.Invoke();
    return true;
}

}  // namespace platform
